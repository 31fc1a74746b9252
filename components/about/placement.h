#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace about {

// Where the box's outer frame goes: centred over the owner's outer frame, then moved up and
// to the left as far as needed to stay within the desktop, but never to a negative coordinate.
QPoint boxPosition(const QRect &ownerFrame, const QSize &boxFrame, const QRect &desktop);

} // namespace about

#include "placement.h"

#include <algorithm>

namespace about {

QPoint boxPosition(const QRect &ownerFrame, const QSize &boxFrame, const QRect &desktop) {
    int x = ownerFrame.x() + (ownerFrame.width() - boxFrame.width()) / 2;
    int y = ownerFrame.y() + (ownerFrame.height() - boxFrame.height()) / 2;
    x = std::min(x, desktop.x() + desktop.width() - boxFrame.width());
    y = std::min(y, desktop.y() + desktop.height() - boxFrame.height());
    return {std::max(x, 0), std::max(y, 0)};
}

} // namespace about

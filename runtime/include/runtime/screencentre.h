#pragma once

#include <QMargins>

#include <optional>

class QWidget;

namespace runtime {

// The frame the window manager will draw around a top-level window that has not been shown yet,
// asked of the window manager itself; nothing when there is no such window manager or it does not
// answer in time.
std::optional<QMargins> expectedFrameMargins(QWidget &window);

// Places a window that is about to be shown for the first time so that its whole frame is
// centred on its screen (the class library's poScreenCenter).
void centreOnScreen(QWidget &window);

} // namespace runtime

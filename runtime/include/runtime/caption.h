#pragma once

class QString;
class QWidget;

namespace runtime {

// Sets a window's caption to be shown exactly as given. Qt reads "[*]" in a window title as the
// place of its modified mark and drops it, so each is doubled, which Qt shows as one.
void setCaption(QWidget &window, const QString &caption);

} // namespace runtime

/*
 * Sets a window title shown exactly as given; doubling "[*]" keeps Qt from taking it as the
 * modified marker.
 */
#include "runtime/caption.h"

#include <QString>
#include <QWidget>

namespace runtime {

void setCaption(QWidget &window, const QString &caption) {
    QString title = caption;
    title.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    window.setWindowTitle(title);
}

} // namespace runtime

/*
 * Adds each size's built-in picture to one icon.
 */
#include "programicon.h"

QIcon programIcon() {
    QIcon icon;
    for (int size : {128, 64, 48, 32, 16})
        icon.addFile(QStringLiteral(":/pictures/icon_%1.png").arg(size), QSize(size, size));
    return icon;
}

/*
 * Gives a file name its extension, leaving a name that already carries it as it is.
 */
#include "StencilFileNames.h"

QString withExtension(const QString &name, const QString &extension) {
    if (name.endsWith(extension, Qt::CaseSensitive))
        return name;
    return name + extension;
}

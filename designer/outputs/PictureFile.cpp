#include "PictureFile.h"

#include "runtime/exceptions.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

QString temporaryBitmapPath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // A folder that cannot be made shows up as "Cannot create file" when the bitmap is written.
    QDir().mkpath(folder);
    return folder + QStringLiteral("/xyz.bmp");
}

QImage loadBitmapFile(const QString &path) {
    QFile file(path);
    QImage picture;
    if (!file.open(QIODevice::ReadOnly) || !picture.load(&file, "BMP"))
        throw runtime::EFOpenError(QStringLiteral("Cannot open file ") + path);
    return picture;
}

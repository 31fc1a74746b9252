#include "PictureFile.h"

#include "runtime/exceptions.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

QString temporaryBitmapPath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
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

void saveBitmapFile(const QImage &picture, const QString &path) {
    QSaveFile file(path);
    QImage toWrite = picture;
    // 96 pixels to the inch.
    toWrite.setDotsPerMeterX(3780);
    toWrite.setDotsPerMeterY(3780);
    if (!file.open(QIODevice::WriteOnly) || !toWrite.save(&file, "BMP") || !file.commit()) {
        file.cancelWriting();
        throw runtime::EFCreateError(QStringLiteral("Cannot create file ") + path);
    }
}

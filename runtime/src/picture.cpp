#include "runtime/picture.h"

#include "runtime/jpeg.h"

#include <QFile>

namespace runtime {

QImage loadPicture(const QString &path) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    if (data.startsWith("\xFF\xD8\xFF"))
        return decodeJpeg(data);
    return QImage::fromData(data);
}

} // namespace runtime

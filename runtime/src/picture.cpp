#include "runtime/picture.h"

#include "runtime/jpeg.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>

namespace runtime {

namespace {

QImage readPicture(const QString &path) {
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    if (data.startsWith("\xFF\xD8\xFF"))
        return decodeJpeg(data);
    return QImage::fromData(data);
}

// The program's own pictures cannot change while it runs, and a layout shows some of them many
// times (the eight screw heads): each is decoded once, held by the application object.
class ResourcePictures : public QObject {
public:
    using QObject::QObject;
    QHash<QString, QImage> pictures;

    static ResourcePictures *forApplication() {
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return nullptr;
        static constexpr auto name = "kerfline-resource-pictures";
        if (auto *held = app->findChild<ResourcePictures *>(name, Qt::FindDirectChildrenOnly))
            return held;
        auto *held = new ResourcePictures(app);
        held->setObjectName(name);
        return held;
    }
};

} // namespace

QImage loadPicture(const QString &path) {
    ResourcePictures *held = path.startsWith(u':') ? ResourcePictures::forApplication() : nullptr;
    if (!held)
        return readPicture(path);
    const auto found = held->pictures.constFind(path);
    if (found != held->pictures.cend())
        return *found;
    const QImage picture = readPicture(path);
    held->pictures.insert(path, picture);
    return picture;
}

} // namespace runtime

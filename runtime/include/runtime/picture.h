#pragma once

#include <QImage>
#include <QString>

namespace runtime {

// Reads a picture of the stored layout (a file or a ":/" resource). JPEG data goes through the
// layer's own libjpeg decoder; anything else (PNG) through Qt's built-in reader. A picture that
// cannot be read gives a null image. A resource picture is decoded once for the application; each
// use shares it.
QImage loadPicture(const QString &path);

} // namespace runtime

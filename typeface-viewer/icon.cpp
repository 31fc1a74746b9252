// Writes the window's own picture as the menu entry's icon: a build-time tool, not shipped.
#include "typeshow.xpm"

#include <QImage>

int main(int argc, char *argv[]) {
    if (argc != 2)
        return 2;
    return QImage(typeshow_xpm).save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}

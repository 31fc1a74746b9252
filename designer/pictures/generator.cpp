// Draws the main window's pictures at build time: generator OUTPUT_FOLDER.
#include "drawings.h"
#include "jpegwriter.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char *argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists() && !QDir().mkpath(out.path()))
        return 1;
    bool ok = true;
    ok &= drawHorizontalRuler().save(out.filePath("ruler_h.png"));
    // The layout stores the left ruler and the screw head as JPEG.
    ok &= writeJpeg(drawVerticalRuler(), out.filePath("ruler_v.jpg"), 100, true);
    ok &= writeJpeg(drawScrewHead(), out.filePath("screw.jpg"), 92, false);
    ok &= drawKnotEmblem().save(out.filePath("knot.png"));
    for (int size : {128, 64, 48, 32, 16})
        ok &= drawProgramIcon(size).save(out.filePath(QStringLiteral("icon_%1.png").arg(size)));
    if (!ok)
        std::fprintf(stderr, "generator: could not write every picture\n");
    return ok ? 0 : 1;
}

// Export BMP as the user runs it (draw the pattern, write the temporary bitmap, read it back, draw
// the base strip, write the target) against the floor of the same steps in bare Qt calls on the
// same picture: the pattern as Qt's own rounded rectangle and text path, QImage's BMP writer and
// reader, the strip as two filled rectangles, and the target through QSaveFile. Both sides sync the
// target alone: the temporary bitmap is read back at once and kept for nobody.
#include "stencil1.h"
#include "stencil1_ui.h"

#include "captiontypesetter.h"
#include "median.h"
#include "ratio_reporter.h"
#include "runtime/application.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <malloc.h>
#include <unistd.h>
#include <vector>

namespace {

TForm1 *window = nullptr;

QTemporaryDir *workDir = nullptr;

// What the floor draws: the display's blank and caption as plain geometry and text.
struct Pattern {
    QSize size;
    int corner;
    QFont font;
    QPoint origin;
    QString text;
    int blankHeight;
};

Pattern patternOf(TLMDShapeControl &display) {
    const int w = display.Width();
    const int h = display.Height();
    const auto &caption = display.Caption();
    const CaptionTypesetter typesetter(caption.Font().toQFont(), caption.FontFX().Tracing());
    return {QSize(w, h),
            display.RoundPercent() * std::min(w, h) / 100,
            typesetter.font(),
            QPoint(1 + caption.FontFX().PosX(), 1 + caption.FontFX().PosY() + typesetter.ascent()),
            caption.Caption(),
            h};
}

void floorSteps(const Pattern &pattern, const QString &temporary, const QString &target) {
    QImage picture(pattern.size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setPen(QPen(Qt::black, 0));
        painter.drawRoundedRect(QRect(QPoint(0, 0), pattern.size - QSize(1, 1)), pattern.corner / 2.0,
                                pattern.corner / 2.0);
        QPainterPath path;
        path.addText(pattern.origin, pattern.font, pattern.text);
        painter.setClipRect(QRect(QPoint(1, 1), pattern.size - QSize(2, 2)));
        painter.strokePath(path, QPen(Qt::black, 0));
    }
    picture.save(temporary, "BMP");
    QImage back;
    back.load(temporary, "BMP");
    {
        const int h = pattern.blankHeight;
        const QRect strip(QPoint(15, h - 35), QPoint(back.width() - 16, h - 6));
        QPainter painter(&back);
        painter.fillRect(strip, Qt::black);
        painter.fillRect(strip.adjusted(1, 1, -1, -1), Qt::black);
    }
    // The file the user chose replaces an old one only once written in full and on the disk, as a
    // careful Qt program writes it: commit() syncs too, but a failed sync does not stop it, so a
    // program that must hear of a full disk syncs first.
    QByteArray bytes;
    QBuffer encoded(&bytes);
    encoded.open(QIODevice::WriteOnly);
    back.save(&encoded, "BMP");
    QSaveFile file(target);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() &&
        ::fdatasync(file.handle()) == 0)
        file.commit();
}

// The largest blank with the base strip; the dialog and the overwrite question answer at once.
// In turn with the floor, so that a busy moment of the machine weighs on both.
void BM_ExportBmp(benchmark::State &state) {
    const Pattern pattern = patternOf(*window->ui().LMDShapeControl1);
    const QString temporary = workDir->filePath(QStringLiteral("floor-xyz.bmp"));
    const QString target = workDir->filePath(QStringLiteral("floor.bmp"));
    QElapsedTimer timer;
    std::vector<double> ours, floor, ratios;
    for (auto _ : state) {
        timer.start();
        floorSteps(pattern, temporary, target);
        floor.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.start();
        window->Button2Click(window->ui().Button2);
        ours.push_back(double(timer.nsecsElapsed()) / 1e6);
        ratios.push_back(ours.back() / floor.back());
    }
    // Medians: a slow moment of the disk under one write weighs on one pair only.
    state.counters["export_ms"] = median(ours);
    state.counters["floor_ms"] = median(floor);
    state.counters["ratio"] = median(ratios);
    state.counters["file_bytes"] = double(QFileInfo(workDir->filePath(QStringLiteral("sign.bmp"))).size());
}
BENCHMARK(BM_ExportBmp)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv) {
    // Picture-sized buffers come from the heap, not from fresh pages each time: the two sides'
    // first touches of new memory would otherwise decide the ratio, not their work.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    runtime::Application app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    runtime::installTypefaceSubstitutions();
    app.setTitle(QStringLiteral("Marlwick Kerfline"));
    app.messages().setAnswerer([](const runtime::MessageRequest &) { return QMessageBox::Yes; });
    QTemporaryDir dir;
    workDir = &dir;
    TForm1 form;
    Form1 = &form;
    window = &form;
    const QString target = dir.filePath(QStringLiteral("sign"));
    form.SaveDialog1.setExecuteHook([target](runtime::TFileDialog &dialog) {
        dialog.FileName = target;
        return true;
    });
    form.ui().ScrollBar2->setValue(960);
    form.ui().ScrollBar3->setValue(289);
    form.ui().CheckBox3->setChecked(true);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    reporter.addCounter("Export BMP / its steps in bare Qt", "BM_ExportBmp", "ratio", 1.3);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    app.messages().clearAnswerer();
    return 0;
}

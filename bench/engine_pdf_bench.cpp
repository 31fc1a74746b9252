/*
 * Writes a one-page landscape Letter PDF holding a bitmap through the engine library, loaded at
 * run time, and compares it with QPdfWriter drawing the same image. main builds the shared state
 * before any benchmark runs: a temporary directory, the blank picture, and that picture saved as a
 * BMP. The globals point into main's locals and are valid only while main runs.
 */
#include "printengine/vpe_ordinals.h"
#include "ratio_reporter.h"

#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <string>

// Writing the designer's one-page PDF through the engine, against QPdfWriter drawing the same
// picture alone: the floor any engine built on Qt's PDF output can reach.
namespace {

QTemporaryDir *workDir = nullptr;
QImage *blank = nullptr;
QString blankPath;

// The symbol's name is the prefix followed by the number in decimal. dlsym's address is cast to
// the function type the caller names.
template <typename Fn> Fn entry(void *library, int number) {
    return reinterpret_cast<Fn>(dlsym(library, (VPE_ORDINAL_SYMBOL_PREFIX + std::to_string(number)).c_str()));
}

QImage designerBlank() {
    QImage image(960, 289, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawRect(image.rect().adjusted(1, 1, -2, -2));
    QFont font("DejaVu Sans", 110, QFont::Bold);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, "MARLWICK");
    return image;
}

void BM_EnginePdf(benchmark::State &state) {
    // RTLD_NOW resolves every symbol at load time. If loading fails, the benchmark is skipped with
    // dlerror's text.
    void *library = dlopen(VPE_LIBRARY_NAME, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        state.SkipWithError(dlerror());
        return;
    }
    const auto open = entry<VpeOpenDocFn>(library, 55);
    const auto orientation = entry<VpeSetOrientationFn>(library, 63);
    const auto paper = entry<VpeSetPageFormatFn>(library, 58);
    const auto frameOff = entry<VpePictureFrameOffFn>(library, 81);
    const auto picture = entry<VpePictureFn>(library, 104);
    const auto writePdf = entry<VpeWriteDocFn>(library, 132);
    const auto close = entry<VpeCloseDocFn>(library, 57);
    const QByteArray picturePath = blankPath.toLocal8Bit();
    const QByteArray pdf = workDir->filePath("engine.pdf").toLocal8Bit();
    for (auto _ : state) {
        const VpeHandle doc = open(0, "Marlwick", 0x20311);
        orientation(doc, VPE_LANDSCAPE);
        paper(doc, VPE_PAPER_LETTER);
        frameOff(doc);
        picture(doc, 1.0, 1.0, VPE_NO_SIZE, VPE_NO_SIZE, picturePath.constData());
        // Only a return of 1 counts as written. Any other value marks the run as errored, but the
        // document is still closed.
        if (writePdf(doc, pdf.constData()) != 1)
            state.SkipWithError("not written");
        close(doc);
    }
    // The size reported is that of the last iteration's file.
    state.counters["file_bytes"] = double(QFileInfo(QString::fromLocal8Bit(pdf)).size());
}
BENCHMARK(BM_EnginePdf)->Unit(benchmark::kMillisecond);

void BM_QPdfWriterFloor(benchmark::State &state) {
    const QString pdf = workDir->filePath("floor.pdf");
    // The offset is 72 / 2.54, about 28.35 points or one centimetre. Pixels become points at 0.75
    // (72 per 96), so 960 x 289 pixels is 720 x 216.75 points.
    const QRectF target(72 / 2.54, 72 / 2.54, blank->width() * 0.75, blank->height() * 0.75);
    for (auto _ : state) {
        // The painter is declared after the writer, so it is destroyed first, which ends the page
        // before the writer finishes the file.
        QPdfWriter writer(pdf);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF()));
        QPainter painter(&writer);
        painter.setRenderHint(QPainter::LosslessImageRendering);
        // The painter works in device pixels at the writer's resolution. Scaling by resolution /
        // 72 lets the target be given in points.
        const qreal scale = writer.resolution() / 72.0;
        painter.scale(scale, scale);
        painter.drawImage(target, *blank);
    }
    state.counters["file_bytes"] = double(QFileInfo(pdf).size());
}
BENCHMARK(BM_QPdfWriterFloor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // These globals are set before the benchmarks run, which read them.
    workDir = &dir;
    QImage image = designerBlank();
    blank = &image;
    blankPath = dir.filePath("xyz.bmp");
    if (!image.save(blankPath, "BMP"))
        return 1;
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    reporter.addRatio("engine PDF / QPdfWriter alone", "BM_EnginePdf", "BM_QPdfWriterFloor", 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

/*
 * Times the display's own painting of its heaviest pattern into a 960 x 289 image against a floor
 * that strokes the same wrapped lines as one Qt text path. It also times saving to a bitmap file
 * and how painting grows with the caption's length. designHeavy configures each display. makeFloor
 * uses CaptionTypesetter with the same font and the same -20 tracing to place the floor's lines.
 * BM_RatioToFloor runs both sides in one loop. main registers the reported ratios under the
 * benchmarks' names.
 */
#include "TLMDShapeControl.h"
#include "captiontypesetter.h"
#include "ratio_reporter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The heaviest pattern the sliders allow: the largest blank, 200 pt outline letters, lines that
// wrap, the letters pulled together.
const QString heavyText = QStringLiteral("Tamberlyn Kerf Cut");

void designHeavy(TLMDShapeControl &display) {
    display.setWidth(960);
    display.setHeight(289);
    display.setShape(stRoundRect);
    display.setRoundPercent(30);
    display.Bevel().setWidth(1);
    display.Shadow().setStyle(hssNone);
    display.Caption().setCaption(heavyText);
    display.Caption().setMultiLine(true);
    display.Caption().setAlignment(agCenter);
    display.Caption().Font().setName(QStringLiteral("DejaVu Sans"));
    display.Caption().Font().setSize(200);
    display.Caption().Font().setStyle(runtime::fsBold);
    display.Caption().Font().setColor(runtime::clBlack);
    display.Caption().FontFX().setStyle(tdOutline);
    display.Caption().FontFX().setShadowDepth(0);
    display.Caption().FontFX().setTracing(-20);
}

void paintOurs(TLMDShapeControl &display, QImage &image) {
    image.fill(Qt::white);
    QPainter painter(&image);
    display.PaintTo(painter);
}

// The floor: the same lines as outlines from Qt's own text path, stroked once, no layout of ours.
struct Floor {
    QFont font;
    std::vector<QString> lines;
    std::vector<QPoint> origins;
};

Floor makeFloor(TLMDShapeControl &display) {
    Floor floor;
    floor.font = CaptionTypesetter::layoutFont(display.Caption().Font().toQFont());
    // Absolute spacing of -20 matches the tracing the typesetter is given, so the floor's letters
    // are pulled together by the same amount as the display's.
    floor.font.setLetterSpacing(QFont::AbsoluteSpacing, -20);
    const CaptionTypesetter typesetter(display.Caption().Font().toQFont(), -20);
    floor.lines = typesetter.lines(heavyText, false, 957);
    int y = 0;
    for (const QString &line : floor.lines) {
        floor.origins.emplace_back((960 - typesetter.width(line)) / 2, y + typesetter.ascent());
        y += typesetter.lineHeight();
    }
    return floor;
}

void paintFloor(const Floor &floor, QImage &image) {
    image.fill(Qt::white);
    QPainter painter(&image);
    QPainterPath path;
    // All lines go into one path, so the floor pays for a single stroke with a cosmetic pen of
    // width 0.
    for (size_t i = 0; i < floor.lines.size(); ++i)
        path.addText(floor.origins[i], floor.font, floor.lines[i]);
    painter.strokePath(path, QPen(Qt::black, 0));
}

void BM_PaintToHeaviest(benchmark::State &state) {
    TLMDShapeControl display;
    designHeavy(display);
    // The image is made once, and each paint fills it white first, so every iteration starts from
    // the same blank.
    QImage image(960, 289, QImage::Format_RGB32);
    for (auto _ : state) {
        paintOurs(display, image);
        // Reading the pixels' address keeps the compiler from dropping the painting as unused.
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintToHeaviest)->Unit(benchmark::kMillisecond);

void BM_FloorQtPathStroke(benchmark::State &state) {
    TLMDShapeControl display;
    designHeavy(display);
    const Floor floor = makeFloor(display);
    QImage image(960, 289, QImage::Format_RGB32);
    for (auto _ : state) {
        paintFloor(floor, image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FloorQtPathStroke)->Unit(benchmark::kMillisecond);

// Both in turn, the ratio as a counter (goal: within 1.3 of the floor).
void BM_RatioToFloor(benchmark::State &state) {
    TLMDShapeControl display;
    designHeavy(display);
    const Floor floor = makeFloor(display);
    QImage image(960, 289, QImage::Format_RGB32);
    qint64 ours = 0;
    qint64 bare = 0;
    QElapsedTimer timer;
    // Both sides run in the same iteration, each timed on its own, so a slow moment of the machine
    // falls on both.
    for (auto _ : state) {
        timer.start();
        paintOurs(display, image);
        ours += timer.nsecsElapsed();
        timer.start();
        paintFloor(floor, image);
        bare += timer.nsecsElapsed();
    }
    // Totals become milliseconds per iteration: 150,000,000 ns over 10 iterations is 15 ms. If the
    // floor took no measurable time, the ratio is 0 rather than a division by zero.
    state.counters["ours_ms"] = double(ours) / 1e6 / double(state.iterations());
    state.counters["floor_ms"] = double(bare) / 1e6 / double(state.iterations());
    state.counters["ratio"] = bare > 0 ? double(ours) / double(bare) : 0.0;
}
BENCHMARK(BM_RatioToFloor)->Unit(benchmark::kMillisecond);

void BM_SaveToBitmapFile(benchmark::State &state) {
    TLMDShapeControl display;
    designHeavy(display);
    QTemporaryDir dir;
    // The same path is written on every iteration, and the directory is removed when dir goes out
    // of scope.
    const QString path = dir.filePath(QStringLiteral("xyz.bmp"));
    for (auto _ : state)
        display.SaveToBitmapFile(path);
}
BENCHMARK(BM_SaveToBitmapFile)->Unit(benchmark::kMillisecond);

// The cost of a drawing against the text's length: the blank shows a few dozen letters of it.
// 80 pt outline letters pulled together by 5 pixels, on one line or centred on several.
QString textOfLength(int length) {
    // The 19-character phrase is repeated until the length is reached, then cut: a length of 20
    // gives the phrase plus its first letter.
    const QString words = QStringLiteral("Tamberlyn Kerf Cut ");
    QString text;
    while (text.size() < length)
        text += words;
    text.truncate(length);
    return text;
}

void designLongText(TLMDShapeControl &display, int length, bool multiLine) {
    // Starts from the heavy design, then overrides the caption, wrapping, alignment, size and
    // tracing.
    designHeavy(display);
    display.Caption().setCaption(textOfLength(length));
    display.Caption().setMultiLine(multiLine);
    display.Caption().setAlignment(multiLine ? agCenter : agTopLeft);
    display.Caption().Font().setSize(80);
    display.Caption().FontFX().setTracing(-5);
}

void BM_TextLength(benchmark::State &state) {
    TLMDShapeControl display;
    designLongText(display, int(state.range(0)), state.range(1) != 0);
    QImage image(960, 289, QImage::Format_RGB32);
    for (auto _ : state) {
        paintOurs(display, image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
// Four lengths times two modes make eight runs, named like BM_TextLength/chars:20000/multiline:0,
// the form main's ratios look up.
BENCHMARK(BM_TextLength)
    ->ArgsProduct({{20, 200, 2000, 20000}, {0, 1}})
    ->ArgNames({"chars", "multiline"})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    // A QApplication must exist before fonts and painters are used, including when painting only
    // to images.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    reporter.addCounter("pattern drawing / Qt path stroke", "BM_RatioToFloor", "ratio", 1.3);
    // Each ratio compares the longest caption with the shortest in the same mode, so the names
    // must match the ArgNames form exactly.
    reporter.addRatio("20,000 / 20 characters, one line", "BM_TextLength/chars:20000/multiline:0",
                      "BM_TextLength/chars:20/multiline:0", 2.0);
    reporter.addRatio("20,000 / 20 characters, Multiline", "BM_TextLength/chars:20000/multiline:1",
                      "BM_TextLength/chars:20/multiline:1", 10.0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

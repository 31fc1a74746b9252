#include "stencil1.h"
#include "stencil1_ui.h"

#include "captiontypesetter.h"
#include "ratio_reporter.h"
#include "runtime/application.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// One sweep of a letter-size slider from 10 to 200 and back, every step timed; step(value) moves
// the slider, whose handler draws the pattern before it returns.
struct Sweep {
    qint64 total = 0;
    qint64 slowest = 0;
    qint64 steps = 0;

    void run(benchmark::State &state, const std::function<void(int)> &step) {
        QElapsedTimer timer;
        const auto timed = [&](int value) {
            timer.start();
            step(value);
            const qint64 elapsed = timer.nsecsElapsed();
            total += elapsed;
            slowest = std::max(slowest, elapsed);
            ++steps;
        };
        for (auto _ : state) {
            for (int v = 11; v <= 200; ++v)
                timed(v);
            for (int v = 199; v >= 10; --v)
                timed(v);
            // What the screen would take from the queue between sweeps.
            state.PauseTiming();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
        state.counters["step_ms"] = double(total) / 1e6 / double(std::max<qint64>(1, steps));
        state.counters["slowest_step_ms"] = double(slowest) / 1e6;
        state.counters["steps"] = double(steps);
    }
};

// The designer at the largest blank, its letter-size slider moved by code.
void BM_LetterSizeSweepLargestBlank(benchmark::State &state) {
    auto form = std::make_unique<TForm1>();
    Form1 = form.get();
    Ui::TForm1 &ui = form->ui();
    form->show();
    ui.ScrollBar2->setValue(960);
    ui.ScrollBar3->setValue(289);
    ui.ScrollBar1->setValue(10);
    QCoreApplication::processEvents();
    Sweep sweep;
    sweep.run(state, [&](int value) { ui.ScrollBar1->setValue(value); });
    Form1 = nullptr;
}
BENCHMARK(BM_LetterSizeSweepLargestBlank)->Unit(benchmark::kMillisecond);

// The floor: a bare window whose slider's handler draws the same blank and text as Qt's own
// rounded rectangle and text path at the new size, repaints it at once and sets a label.
class BarePattern : public QWidget {
public:
    using QWidget::QWidget;
    QFont font;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(QPen(Qt::black, 0));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        QPainterPath path;
        path.addText(1, 1 + QFontMetrics(font).ascent(), font, QStringLiteral("Tamberlyn"));
        painter.strokePath(path, QPen(Qt::black, 0));
    }
};

void BM_LetterSizeSweepFloor(benchmark::State &state) {
    QWidget window;
    window.resize(1008, 646);
    auto *pattern = new BarePattern(&window);
    pattern->setGeometry(39, 53, 960, 289);
    auto *slider = new QScrollBar(Qt::Horizontal, &window);
    slider->setGeometry(39, 400, 300, 17);
    slider->setRange(10, 200);
    auto *label = new QLabel(&window);
    label->setGeometry(39, 420, 200, 17);
    const QFont face = runtime::fontForTypeface(QStringLiteral("Stencil Gothic"));
    QObject::connect(slider, &QScrollBar::valueChanged, &window, [&](int value) {
        pattern->font = CaptionTypesetter::layoutFont(face);
        pattern->font.setPixelSize(value * 96 / 72);
        pattern->repaint();
        label->setText(QStringLiteral("Font Size: ") + QString::number(value));
    });
    window.show();
    slider->setValue(10);
    QCoreApplication::processEvents();
    Sweep sweep;
    sweep.run(state, [&](int value) { slider->setValue(value); });
}
BENCHMARK(BM_LetterSizeSweepFloor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    runtime::Application app(argc, argv);
    runtime::installTypefaceSubstitutions();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    reporter.addRatio("letter-size sweep / bare slider and text path", "BM_LetterSizeSweepLargestBlank",
                      "BM_LetterSizeSweepFloor", 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

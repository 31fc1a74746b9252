#include "stencil1.h"
#include "stencil1_ui.h"

#include "runtime/application.h"

#include <QElapsedTimer>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

// The letter-size slider swept by code from 10 to 200 and back at the largest blank: every step
// runs its handler, which draws the display before it returns. One iteration is one sweep.
void BM_LetterSizeSweepLargestBlank(benchmark::State &state) {
    auto form = std::make_unique<TForm1>();
    Form1 = form.get();
    Ui::TForm1 &ui = form->ui();
    form->show();
    ui.ScrollBar2->setValue(960);
    ui.ScrollBar3->setValue(289);
    ui.ScrollBar1->setValue(10);
    QCoreApplication::processEvents();

    QElapsedTimer timer;
    qint64 total = 0;
    qint64 slowest = 0;
    qint64 steps = 0;
    const auto step = [&](int value) {
        timer.start();
        ui.ScrollBar1->setValue(value);
        const qint64 elapsed = timer.nsecsElapsed();
        total += elapsed;
        slowest = std::max(slowest, elapsed);
        ++steps;
    };
    for (auto _ : state) {
        for (int v = 11; v <= 200; ++v)
            step(v);
        for (int v = 199; v >= 10; --v)
            step(v);
        // What the screen would take from the queue between sweeps.
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["step_ms"] = double(total) / 1e6 / double(std::max<qint64>(1, steps));
    state.counters["slowest_step_ms"] = double(slowest) / 1e6;
    state.counters["steps"] = double(steps);
    Form1 = nullptr;
}
BENCHMARK(BM_LetterSizeSweepLargestBlank)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    runtime::Application app(argc, argv);
    runtime::installTypefaceSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

/*
 * Times runtime::Application::errorBoxText on one fixed message against simply appending a full
 * stop to it, and reports the ratio of the two.
 */
#include "ratio_reporter.h"
#include "runtime/application.h"

#include <benchmark/benchmark.h>

// The harness's own smoke benchmark: the error box's text rule, against appending the full stop
// unconditionally.
namespace {

const QString message = QStringLiteral("Cannot create file /tmp/somewhere/xyz.bmp");

void BM_ErrorBoxText(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(runtime::Application::errorBoxText(message));
}
BENCHMARK(BM_ErrorBoxText);

void BM_AppendFullStopFloor(benchmark::State &state) {
    // DoNotOptimize keeps the concatenated string from being discarded, so the floor does the same
    // allocation every time.
    for (auto _ : state)
        benchmark::DoNotOptimize(message + u'.');
}
BENCHMARK(BM_AppendFullStopFloor);

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    reporter.addRatio("error box text / appending a full stop", "BM_ErrorBoxText", "BM_AppendFullStopFloor",
                      0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

// The designer's start-up, from process start to its shown, painted main window, against two floors
// started and ended the same way: the same window built from its layout file with bare Qt widgets
// (what building and painting its controls costs in Qt itself), and an empty Qt window of its size.
#include "ratio_reporter.h"
#include "startup.h"

#include <benchmark/benchmark.h>

namespace {

void BM_DesignerStartUp(benchmark::State &state) {
    startup::againstFloor(state, {KERFLINE_STENCIL, {}}, {KERFLINE_BARE_WINDOW, {}});
}
BENCHMARK(BM_DesignerStartUp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

// The main window with its menu bar and fixed frame: 1008 x 646.
void BM_DesignerStartUpEmpty(benchmark::State &state) {
    startup::againstFloor(state, {KERFLINE_STENCIL, {}}, {KERFLINE_EMPTY_WINDOW, {"1008", "646"}});
}
BENCHMARK(BM_DesignerStartUpEmpty)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    reporter.addCounter("designer start-up / bare-widget window", "BM_DesignerStartUp", "ratio", 1.3);
    reporter.addCounter("designer start-up / bare-widget window, CPU", "BM_DesignerStartUp", "cpu_ratio",
                        1.3);
    reporter.addCounter("designer start-up / empty window", "BM_DesignerStartUpEmpty", "ratio", 0);
    reporter.addCounter("designer start-up / empty window, CPU", "BM_DesignerStartUpEmpty", "cpu_ratio", 0);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

// The designer's start-up, from process start to its shown, painted main window, against the
// floor of an empty Qt window of the same size started and ended the same way.
#include "ratio_reporter.h"
#include "startup.h"

#include <benchmark/benchmark.h>

namespace {

// The main window with its menu bar and fixed frame: 1008 x 646.
void BM_DesignerStartUp(benchmark::State &state) {
    startup::againstFloor(state, {KERFLINE_STENCIL, {}}, {KERFLINE_EMPTY_WINDOW, {"1008", "646"}});
}
BENCHMARK(BM_DesignerStartUp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    reporter.addCounter("designer start-up / empty window", "BM_DesignerStartUp", "ratio", 1.3);
    reporter.addCounter("designer start-up / empty window, CPU", "BM_DesignerStartUp", "cpu_ratio", 1.3);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

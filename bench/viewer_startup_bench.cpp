// The font viewer's start-up, from process start to its shown window with the filled typeface list,
// against the floor of an empty Qt window of its size that fills a list with the installed
// families, started and ended the same way.
#include "ratio_reporter.h"
#include "startup.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ViewerStartUp(benchmark::State &state) {
    startup::againstFloor(state, {KERFLINE_TYPESHOW, {}},
                          {KERFLINE_EMPTY_WINDOW, {"857", "283", "--families"}});
}
BENCHMARK(BM_ViewerStartUp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    reporter.addCounter("viewer start-up / window listing the families", "BM_ViewerStartUp", "ratio", 1.3);
    reporter.addCounter("viewer start-up / window listing the families, CPU", "BM_ViewerStartUp", "cpu_ratio",
                        1.3);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

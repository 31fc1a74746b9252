#include "runtime/application.h"

#include <benchmark/benchmark.h>

// The harness's own smoke benchmark: the error box's text rule.
static void BM_ErrorBoxText(benchmark::State &state) {
    const QString message = QStringLiteral("Cannot create file /tmp/somewhere/xyz.bmp");
    for (auto _ : state)
        benchmark::DoNotOptimize(runtime::Application::errorBoxText(message));
}
BENCHMARK(BM_ErrorBoxText);

BENCHMARK_MAIN();

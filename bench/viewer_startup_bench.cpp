// The font viewer's start-up, from process start to its shown window with the filled typeface list,
// against the floor of an empty Qt window started and ended the same way.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

// Both programs end once their window has been painted; the viewer gets a runtime folder of its own
// so that it always starts as the first copy.
std::vector<std::string> childEnvironment(const std::string &runtimeFolder) {
    std::vector<std::string> env;
    for (char **entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (text.rfind("XDG_RUNTIME_DIR=", 0) != 0)
            env.push_back(text);
    }
    env.push_back("XDG_RUNTIME_DIR=" + runtimeFolder);
    env.push_back("KERFLINE_QUIT_WHEN_SHOWN=1");
    return env;
}

bool runToFirstPaint(const char *program, const std::vector<std::string> &env) {
    std::vector<char *> envp;
    for (const std::string &entry : env)
        envp.push_back(const_cast<char *>(entry.c_str()));
    envp.push_back(nullptr);
    char *argv[] = {const_cast<char *>(program), nullptr};
    pid_t pid;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, envp.data()) != 0)
        return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void startUp(benchmark::State &state, const char *program) {
    char folder[] = "/tmp/kerfline-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no runtime folder");
        return;
    }
    const std::vector<std::string> env = childEnvironment(folder);
    for (auto _ : state) {
        if (!runToFirstPaint(program, env)) {
            state.SkipWithError("the program did not start and end cleanly");
            break;
        }
    }
    std::string lock = std::string(folder) + "/TYPESHOW.lock";
    std::remove(lock.c_str());
    std::remove(folder);
}

void BM_EmptyWindowStartUp(benchmark::State &state) {
    startUp(state, KERFLINE_EMPTY_WINDOW);
}
void BM_ViewerStartUp(benchmark::State &state) {
    startUp(state, KERFLINE_TYPESHOW);
}

BENCHMARK(BM_EmptyWindowStartUp)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_ViewerStartUp)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

// Prints the viewer's start-up as a multiple of the empty window's after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs) {
            if (!run.error_occurred)
                m_times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatio() const {
        const auto floor = m_times.find("BM_EmptyWindowStartUp");
        const auto viewer = m_times.find("BM_ViewerStartUp");
        if (floor == m_times.end() || viewer == m_times.end() || floor->second <= 0)
            return;
        std::printf("viewer start-up / empty window start-up: %.2f (%.1f ms / %.1f ms)\n",
                    viewer->second / floor->second, viewer->second, floor->second);
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio();
    benchmark::Shutdown();
    return 0;
}

#pragma once

#include "median.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

// A program's start-up measured from outside: from its start to its end once its window has been
// shown and painted (KERFLINE_QUIT_WHEN_SHOWN), in wall time and in the CPU time it used.
namespace startup {

struct Program {
    std::string path;
    std::vector<std::string> arguments;
};

struct Run {
    bool ok = false;
    double wallMs = 0;
    double cpuMs = 0;
};

// This environment with a private runtime folder (a program with a one-copy guard always starts
// as the first copy) and the request to end once shown.
inline std::vector<std::string> childEnvironment(const std::string &runtimeFolder) {
    std::vector<std::string> env;
    for (char **entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (text.rfind("XDG_RUNTIME_DIR=", 0) != 0 && text.rfind("KERFLINE_QUIT_WHEN_SHOWN=", 0) != 0)
            env.push_back(text);
    }
    env.push_back("XDG_RUNTIME_DIR=" + runtimeFolder);
    env.push_back("KERFLINE_QUIT_WHEN_SHOWN=1");
    return env;
}

inline Run runToFirstPaint(const Program &program, const std::vector<std::string> &env) {
    std::vector<char *> envp;
    for (const std::string &entry : env)
        envp.push_back(const_cast<char *>(entry.c_str()));
    envp.push_back(nullptr);
    std::vector<char *> argv{const_cast<char *>(program.path.c_str())};
    for (const std::string &argument : program.arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);

    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid;
    if (posix_spawn(&pid, program.path.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// The program and its floor started in turn, so that a busy moment of the machine weighs on
// both. Counters: the medians of the runs and of the pairs' ratios, in wall and in CPU time.
inline void againstFloor(benchmark::State &state, const Program &program, const Program &floor) {
    char folder[] = "/tmp/kerfline-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no runtime folder");
        return;
    }
    const std::vector<std::string> env = childEnvironment(folder);
    std::vector<double> wall, floorWall, cpu, floorCpu, wallRatios, cpuRatios;
    for (auto _ : state) {
        const Run bare = runToFirstPaint(floor, env);
        const Run ours = runToFirstPaint(program, env);
        if (!bare.ok || !ours.ok) {
            state.SkipWithError("a program did not start and end cleanly");
            break;
        }
        state.SetIterationTime(ours.wallMs / 1e3);
        wall.push_back(ours.wallMs);
        floorWall.push_back(bare.wallMs);
        cpu.push_back(ours.cpuMs);
        floorCpu.push_back(bare.cpuMs);
        wallRatios.push_back(ours.wallMs / bare.wallMs);
        if (bare.cpuMs > 0)
            cpuRatios.push_back(ours.cpuMs / bare.cpuMs);
    }
    state.counters["wall_ms"] = median(wall);
    state.counters["floor_wall_ms"] = median(floorWall);
    state.counters["cpu_ms"] = median(cpu);
    state.counters["floor_cpu_ms"] = median(floorCpu);
    state.counters["ratio"] = median(wallRatios);
    state.counters["cpu_ratio"] = median(cpuRatios);
    // With the lock files a guarded program leaves in its runtime folder.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

} // namespace startup

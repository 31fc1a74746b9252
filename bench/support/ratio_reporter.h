#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// The console table, then each goal of the program as a ratio to its floor, one line each:
//   ratio: <label>: <value> (goal <limit>)
// A ratio without a stated limit (goal 0) is printed with "goal none".
// bench/run-all.sh gathers these lines into its closing table. A benchmark run with repetitions
// is taken at its median.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // numerator / denominator, by the benchmarks' full names (with their arguments).
    void addRatio(std::string label, std::string numerator, std::string denominator, double goal) {
        m_ratios.push_back({std::move(label), std::move(numerator), std::move(denominator), {}, goal});
    }
    // A ratio that one benchmark measured itself, as one of its counters.
    void addCounter(std::string label, std::string benchmark, std::string counter, double goal) {
        m_ratios.push_back({std::move(label), std::move(benchmark), {}, std::move(counter), goal});
    }

    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median)
                continue;
            const std::string name = nameOf(run);
            // A median replaces the single runs; single runs are kept only while no median is known.
            if (!median && m_fromMedian.count(name))
                continue;
            m_fromMedian[name] = median;
            m_times[name] = run.GetAdjustedRealTime();
            for (const auto &[counter, value] : run.counters)
                m_counters[name][counter] = value.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const Ratio &ratio : m_ratios) {
            double value = 0;
            char goal[32] = "none";
            if (ratio.goal > 0)
                std::snprintf(goal, sizeof goal, "%.2f", ratio.goal);
            if (valueOf(ratio, value))
                std::printf("ratio: %s: %.2f (goal %s)\n", ratio.label.c_str(), value, goal);
            else
                std::printf("ratio: %s: unmeasured (goal %s)\n", ratio.label.c_str(), goal);
        }
        std::fflush(stdout);
    }

private:
    struct Ratio {
        std::string label;
        std::string numerator;
        std::string denominator;
        std::string counter;
        double goal;
    };

    // The function's name with its arguments, without the run's other settings.
    static std::string nameOf(const Run &run) {
        const auto &name = run.run_name;
        return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
    }

    bool valueOf(const Ratio &ratio, double &value) const {
        if (!ratio.counter.empty()) {
            const auto run = m_counters.find(ratio.numerator);
            if (run == m_counters.end())
                return false;
            const auto counter = run->second.find(ratio.counter);
            if (counter == run->second.end())
                return false;
            value = counter->second;
            return true;
        }
        const auto top = m_times.find(ratio.numerator);
        const auto bottom = m_times.find(ratio.denominator);
        if (top == m_times.end() || bottom == m_times.end() || bottom->second <= 0)
            return false;
        value = top->second / bottom->second;
        return true;
    }

    std::vector<Ratio> m_ratios;
    std::map<std::string, double> m_times;
    std::map<std::string, bool> m_fromMedian;
    std::map<std::string, std::map<std::string, double>> m_counters;
};

#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace tessera::bench {

// Prints the usual console table and remembers each benchmark's time per iteration and byte
// rate, so a benchmark program can finish with the figures it exists for, one line each, in the
// form "name: value unit".
class FigureReporter : public benchmark::ConsoleReporter {
public:
    struct Result {
        double secondsPerIteration = 0.0;
        double bytesPerSecond = 0.0;
    };

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration && run.aggregate_name != "median") {
                continue;
            }
            Result& result = results_[run.run_name.function_name];
            result.secondsPerIteration =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            auto bytes = run.counters.find("bytes_per_second");
            if (bytes != run.counters.end()) {
                result.bytesPerSecond = bytes->second;
            }
        }
    }

    const Result& Get(const std::string& name) const { return results_.at(name); }
    bool Has(const std::string& name) const { return results_.contains(name); }

    static void Figure(const std::string& name, double value, const std::string& unit) {
        std::printf("%s: %.3f%s%s\n", name.c_str(), value, unit.empty() ? "" : " ", unit.c_str());
    }

private:
    std::map<std::string, Result> results_;
};

}  // namespace tessera::bench

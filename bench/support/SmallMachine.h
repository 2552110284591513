#pragma once

#include <benchmark/benchmark.h>
#include <sched.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace tessera::bench {

// The smallest machine the game runs on has two cores; GPU figures are taken there.
constexpr int kSmallMachineCores = 2;

inline int AllowedCores() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    return sched_getaffinity(0, sizeof(allowed), &allowed) == 0 ? CPU_COUNT(&allowed) : 0;
}

// Keeps the first allowed cores only; llvmpipe reads its thread count when the first GL context
// is made, so this must run before.
inline void LimitToCores(int cores) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) != 0 || CPU_COUNT(&allowed) <= cores) {
        return;
    }
    cpu_set_t kept;
    CPU_ZERO(&kept);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &kept);
            ++taken;
        }
    }
    sched_setaffinity(0, sizeof(kept), &kept);
    setenv("LP_NUM_THREADS", std::to_string(cores).c_str(), 1);
}

// Takes "--all-cores" out of the arguments, keeps to the small machine's cores unless it was
// given, and hands the rest to the benchmark library.
inline void InitializeOnSmallMachine(int argc, char** argv) {
    std::vector<char*> arguments;
    bool allCores = false;
    for (int i = 0; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--all-cores") {
            allCores = true;
        } else {
            arguments.push_back(argv[i]);
        }
    }
    if (!allCores) {
        LimitToCores(kSmallMachineCores);
    }
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
}

}  // namespace tessera::bench

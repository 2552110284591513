#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace tessera::bench {

// Frame times a benchmark collects by name, for figures that are medians of whole frames rather
// than of the benchmark library's iterations.
inline std::map<std::string, std::vector<double>>& FrameSamples() {
    static std::map<std::string, std::vector<double>> samples;
    return samples;
}

inline void RecordFrame(const std::string& name, double milliseconds) {
    FrameSamples()[name].push_back(milliseconds);
}

inline double MedianFrame(const std::string& name) {
    std::vector<double> values = FrameSamples()[name];
    if (values.empty()) {
        return 0;
    }
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

}  // namespace tessera::bench

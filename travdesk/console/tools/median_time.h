#pragma once
// The console benchmarks' one timing rule: the median of several runs, so a
// single disturbed run does not move the figure.

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace travdesk::console {

inline double MedianMs(int runs, const std::function<void()>& run) {
    using clock_type = std::chrono::steady_clock;
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto t = clock_type::now();
        run();
        times.push_back(std::chrono::duration<double, std::milli>(clock_type::now() - t).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

}  // namespace travdesk::console

#pragma once
// What the benchmarks report of repeated measurements: the median and the
// spread, never one run.

#include <algorithm>
#include <vector>

namespace bench {

struct Summary {
    double median = 0;
    double minimum = 0;
    double maximum = 0;
};

// The median of an even count is the mean of the middle two. No samples give
// all zeros.
inline Summary summarise(std::vector<double> samples) {
    if (samples.empty()) return {};
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    const double median =
        samples.size() % 2 == 1 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
    return {median, samples.front(), samples.back()};
}

}  // namespace bench

#pragma once

#include <algorithm>
#include <vector>

// Minimum, median and maximum of the measurements of one side of a benchmark.
struct Spread {
    double min;
    double median;
    double max;
};

inline Spread SpreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back()};
}

// Measurements gathered round by round.
struct Series {
    std::vector<double> values;

    double Min() const { return SpreadOf(values).min; }
    double Median() const { return SpreadOf(values).median; }
    double Max() const { return SpreadOf(values).max; }
};

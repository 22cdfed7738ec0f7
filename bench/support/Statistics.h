#pragma once
// Order statistics of a benchmark's samples.

#include <vector>

// The sample at fraction p (0 to 1) of the sorted samples, by the nearest rank; 0 without samples.
double percentile(std::vector<double> values, double p);
// The middle sample, or the mean of the two middle ones; 0 without samples.
double median(std::vector<double> values);

// The paint times of the frames of a run: how many, their median and 99th percentile.
struct FrameTimes {
    int count = 0;
    double medianMs = 0;
    double p99Ms = 0;
};
FrameTimes frameTimes(const std::vector<double>& ms);

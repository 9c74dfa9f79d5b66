#pragma once
// Measuring against a floor in the same run: the work and its floor in turn,
// each timed on the calling thread's processor clock, so that on a busy
// machine both see the same load and the ratio of their medians holds where
// separate runs drift apart.

#include <time.h>

#include <algorithm>
#include <vector>

inline double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

inline double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

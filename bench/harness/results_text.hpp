#pragma once

#include <string>
#include <vector>

namespace tallix::bench {

// The numbers of the write-up as text: medians of runs, times, memory and
// ratios, each with the places it is shown with.
double median(std::vector<double> values);
std::string format(const char* pattern, double value);
std::string ms_text(double ms);
std::string memory_text(long kib);
std::string ratio_text(double ratio);

}  // namespace tallix::bench

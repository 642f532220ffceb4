/*
 * Turns measured numbers into the short texts of the results, giving small times and ratios more
 * decimals than large ones.
 */
#include "harness/results_text.hpp"

#include <algorithm>
#include <cstdio>

namespace tallix::bench {

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  // An even count averages the two middle values: 1, 2, 4, 9 gives 3. The list must not be empty.
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string format(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

std::string ms_text(double ms) {
  // The limit is tested before rounding, so 99.9996 becomes "100.000".
  return format(ms < 100 ? "%.3f" : "%.1f", ms);
}

std::string memory_text(long kib) {
  return std::to_string(kib) + " KiB (" +
         format("%.2f", static_cast<double>(kib) / 1024.0) + " MiB)";
}

std::string ratio_text(double ratio) {
  return format(ratio < 10 ? "%.2f" : "%.1f", ratio);
}

}  // namespace tallix::bench

// Every single-precision number of the single range survives the trip
// through its number text within the seven digits that the text keeps.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "common/machine/error_stop.hpp"
#include "common/machine/number_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size != sizeof(float)) {
    return 0;
  }
  float value = 0.0F;
  std::memcpy(&value, data, sizeof value);
  if (!std::isfinite(value)) {
    return 0;
  }
  const std::string text = tallix::number_text(value);
  if (text.empty() || (text[0] != ' ' && text[0] != '-') || text.size() > 14) {
    std::abort();
  }
  // A text beyond the single range (2^127 and up) is "Overflow", one below
  // it (under 2^-126) reads as 0: the edge floats and the IEEE range
  // around this one.
  const double written = std::strtod(text.c_str(), nullptr);
  if (std::fabs(written) >= 0x1.ffffffp126) {
    try {
      static_cast<void>(tallix::numeric_value(text));
    } catch (const tallix::ErrorStop& stop) {
      if (stop.kind() == tallix::StopKind::kOverflow) {
        return 0;
      }
    }
    std::abort();
  }
  const float back = tallix::numeric_value(text);
  if (std::fabs(static_cast<float>(written)) <
      std::numeric_limits<float>::min()) {
    if (back != 0.0F || std::signbit(back)) {
      std::abort();
    }
    return 0;
  }
  // Half a unit in the seventh digit, and the float step the reading adds.
  const float step =
      std::nextafter(std::fabs(value), std::numeric_limits<float>::infinity()) -
      std::fabs(value);
  const double tolerance = std::fabs(static_cast<double>(value)) * 5.0e-7 +
                           static_cast<double>(step);
  if (std::fabs(static_cast<double>(back) - static_cast<double>(value)) >
      tolerance) {
    std::abort();
  }
  return 0;
}

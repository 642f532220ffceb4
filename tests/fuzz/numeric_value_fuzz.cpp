// Any text read as a number: either a value with a sane stopping point, or
// the "Overflow" error stop; never anything else.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/machine/error_stop.hpp"
#include "common/machine/number_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const tallix::NumericScan scan = tallix::scan_numeric_value(text);
    if (scan.consumed > text.size() || !std::isfinite(scan.value)) {
      std::abort();
    }
  } catch (const tallix::ErrorStop& stop) {
    if (stop.kind() != tallix::StopKind::kOverflow) {
      std::abort();
    }
  }
  return 0;
}

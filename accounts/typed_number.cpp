#include "accounts/typed_number.hpp"

#include "records/error_stop.hpp"
#include "records/number_text.hpp"

namespace tallix {

std::optional<float> typed_number_value(std::string_view typed) {
  try {
    return numeric_value(typed);
  } catch (const ErrorStop&) {
    // Only "Overflow" comes out of the conversion of a text.
    return std::nullopt;
  }
}

}  // namespace tallix

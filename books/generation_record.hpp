#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "common/records/field_layout.hpp"

namespace tallix {

// TLGEN.DAT, beside the master file: one record, the count of the year-end
// closes and reopens that changed the books, as ten digits. A reader takes
// it before and after it reads the books: when it moved, the books it read
// may be a mixture of two years. It counts the books over every year, so
// the close does not keep it with the closed year and a reopen does not
// bring an old one back.
inline constexpr const char* kGenerationFileName = "TLGEN.DAT";

enum class GenerationField {
  kCount = 1,  // decimal digits, leading zeros, no sign
};
inline constexpr FieldLayout<GenerationField, 1> kGenerationLayout{{10}};
inline constexpr int kGenerationRecordLength =
    kGenerationLayout.record_length();
static_assert(kGenerationRecordLength == 10);

// The count after 9999999999 is 0 again.
inline constexpr std::uint64_t kGenerationLimit = 10'000'000'000ULL;

std::array<std::uint8_t, kGenerationRecordLength> encode_generation(
    std::uint64_t count);
// None when the bytes are no record of ten digits.
std::optional<std::uint64_t> decode_generation(
    std::span<const std::uint8_t> bytes);

}  // namespace tallix

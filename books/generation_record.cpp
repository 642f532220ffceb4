/*
 * Writes a counter as ten ASCII digits and reads it back; any count below kGenerationLimit
 * survives the round trip.
 */
#include "books/generation_record.hpp"

namespace tallix {

std::array<std::uint8_t, kGenerationRecordLength> encode_generation(
    std::uint64_t count) {
  std::array<std::uint8_t, kGenerationRecordLength> bytes{};
  std::uint64_t rest = count % kGenerationLimit;
  // Fills from the last digit back, so 42 gets its leading zeros from the same loop.
  for (std::size_t at = bytes.size(); at > 0; --at) {
    bytes[at - 1] = static_cast<std::uint8_t>('0' + rest % 10);
    rest /= 10;
  }
  return bytes;
}

std::optional<std::uint64_t> decode_generation(
    std::span<const std::uint8_t> bytes) {
  if (bytes.size() != kGenerationRecordLength) return std::nullopt;
  std::uint64_t count = 0;
  for (const std::uint8_t c : bytes) {
    if (c < '0' || c > '9') return std::nullopt;
    // Ten digits can't overflow 64 bits.
    count = count * 10 + (c - '0');
  }
  return count;
}

}  // namespace tallix

#include "books/bytes_in_parts.hpp"

#include <algorithm>

namespace tallix {

namespace {

// Large enough that a batch of records takes few parts, small enough that
// the room left in the last one is little.
constexpr std::size_t kPartBytes = 256 * 1024;

}  // namespace

std::vector<std::uint8_t>& BytesInParts::part_for(std::size_t length) {
  if (parts_.empty() ||
      parts_.back().capacity() - parts_.back().size() < length) {
    parts_.emplace_back().reserve(std::max(kPartBytes, length));
  }
  return parts_.back();
}

BytesInParts::Place BytesInParts::end() const {
  if (parts_.empty()) return Place{};
  return Place{parts_.size() - 1, parts_.back().size()};
}

BytesInParts::Place BytesInParts::add(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint8_t>& part = part_for(bytes.size());
  const Place place = end();
  part.insert(part.end(), bytes.begin(), bytes.end());
  return place;
}

std::span<std::uint8_t> BytesInParts::bytes(Place place, std::size_t length) {
  return std::span<std::uint8_t>(parts_[place.part]).subspan(place.at, length);
}

}  // namespace tallix

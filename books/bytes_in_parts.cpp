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

BytesInParts::Place BytesInParts::lengthen(Place place, std::size_t length,
                                           std::size_t longer) {
  std::vector<std::uint8_t>& part = parts_[place.part];
  if (place.part + 1 == parts_.size() && place.at + length == part.size() &&
      part.capacity() - place.at >= longer) {
    part.resize(place.at + longer, 0);
    return place;
  }
  // Twice the room, so that a run lengthened again and again is moved a
  // few times only.
  std::vector<std::uint8_t>& moved = parts_.emplace_back();
  moved.reserve(std::max(kPartBytes, 2 * longer));
  const auto begin =
      parts_[place.part].begin() + static_cast<std::ptrdiff_t>(place.at);
  moved.insert(moved.end(), begin, begin + static_cast<std::ptrdiff_t>(length));
  moved.resize(longer, 0);
  return Place{parts_.size() - 1, 0};
}

std::span<std::uint8_t> BytesInParts::bytes(Place place, std::size_t length) {
  return std::span<std::uint8_t>(parts_[place.part]).subspan(place.at, length);
}

}  // namespace tallix

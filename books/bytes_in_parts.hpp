#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tallix {

// Bytes added a run at a time into parts of their own, each run whole in
// one part, so that many runs grow the whole by a new part and are never
// moved (a growing buffer would hold the old bytes and the new at once
// while it moves them).
class BytesInParts {
 public:
  // Where bytes lie.
  struct Place {
    std::size_t part = 0;
    std::size_t at = 0;
  };

  // The part whose end the next `length` bytes are appended to: the last
  // one, or a new one when it has no room for them.
  std::vector<std::uint8_t>& part_for(std::size_t length);
  // Where the next byte appended to the last part goes.
  Place end() const;
  Place add(std::span<const std::uint8_t> bytes);
  // The run of `length` bytes at `place` made `longer` long, the new bytes
  // zeros: where it lies now (at its place when it ends the last part and
  // that has room, else moved to a new part with room to grow again).
  Place lengthen(Place place, std::size_t length, std::size_t longer);
  std::span<std::uint8_t> bytes(Place place, std::size_t length);
  // The parts, in order: all the runs one after the other.
  const std::vector<std::vector<std::uint8_t>>& parts() const { return parts_; }
  void clear() { parts_.clear(); }

 private:
  std::vector<std::vector<std::uint8_t>> parts_;
};

}  // namespace tallix

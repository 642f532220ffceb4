#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "books/audit_entry.hpp"
#include "books/bytes_in_parts.hpp"

namespace tallix {

// The entries of the audit log that a save holds back with its writes,
// encoded as the log will hold them, each whole in one part of the bytes,
// so that a batch of many entries is never moved as it grows.
class HeldAuditEntries {
 public:
  using Place = BytesInParts::Place;
  // An entry held: where it begins, and its length.
  struct Held {
    Place begin;
    std::size_t length = 0;
  };

  Held hold(const AuditEntry& entry);
  bool empty() const { return entries_.empty(); }
  void clear();
  std::span<std::uint8_t> bytes(Place place, std::size_t length) {
    return bytes_.bytes(place, length);
  }
  // Each entry's bytes, in the order they were held.
  template <typename Each>
  void for_each_entry(const Each& each) {
    for (const Held& entry : entries_) each(bytes(entry.begin, entry.length));
  }
  // The parts, in order: all the entries one after the other.
  const std::vector<std::vector<std::uint8_t>>& parts() const {
    return bytes_.parts();
  }

 private:
  BytesInParts bytes_;
  std::vector<Held> entries_;
};

}  // namespace tallix

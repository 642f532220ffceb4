#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "books/audit_entry.hpp"

namespace tallix {

// The entries of the audit log that a save holds back with its writes,
// encoded as the log will hold them. They lie in parts of their own, each
// entry whole in one part, so that a batch of many entries grows by a new
// part and is never moved (a growing buffer of its own would hold the old
// bytes and the new at once).
class HeldAuditEntries {
 public:
  // Where bytes of the held entries lie.
  struct Place {
    std::size_t part = 0;
    std::size_t at = 0;
  };
  // An entry held: where it begins, and its length.
  struct Held {
    Place begin;
    std::size_t length = 0;
  };

  Held hold(const AuditEntry& entry);
  bool empty() const { return entries_.empty(); }
  void clear();
  std::span<std::uint8_t> bytes(Place place, std::size_t length);
  // Each entry's bytes, in the order they were held.
  template <typename Each>
  void for_each_entry(const Each& each) {
    for (const Held& entry : entries_) each(bytes(entry.begin, entry.length));
  }
  // The parts, in order: all the entries one after the other.
  const std::vector<std::vector<std::uint8_t>>& parts() const { return parts_; }

 private:
  std::vector<std::vector<std::uint8_t>> parts_;
  std::vector<Held> entries_;
};

}  // namespace tallix

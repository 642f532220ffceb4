#include "books/held_audit_entries.hpp"

#include <algorithm>

namespace tallix {

namespace {

// Large enough that a batch of records takes few parts, small enough that
// the room left in the last one is little.
constexpr std::size_t kPartBytes = 256 * 1024;

}  // namespace

HeldAuditEntries::Held HeldAuditEntries::hold(const AuditEntry& entry) {
  const std::size_t length = audit_entry_length(entry);
  if (parts_.empty() ||
      parts_.back().capacity() - parts_.back().size() < length) {
    parts_.emplace_back().reserve(std::max(kPartBytes, length));
  }
  std::vector<std::uint8_t>& part = parts_.back();
  const Held held{Place{parts_.size() - 1, part.size()}, length};
  append_audit_entry(entry, part);
  entries_.push_back(held);
  return held;
}

void HeldAuditEntries::clear() {
  parts_.clear();
  entries_.clear();
}

std::span<std::uint8_t> HeldAuditEntries::bytes(Place place,
                                                std::size_t length) {
  return std::span<std::uint8_t>(parts_[place.part]).subspan(place.at, length);
}

}  // namespace tallix

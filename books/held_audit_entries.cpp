/*
 * Encodes entries into shared parts and remembers where each begins, so they can be reached again
 * one by one.
 */
#include "books/held_audit_entries.hpp"

namespace tallix {

HeldAuditEntries::Held HeldAuditEntries::hold(const AuditEntry& entry) {
  const std::size_t length = audit_entry_length(entry);
  std::vector<std::uint8_t>& part = bytes_.part_for(length);
  // Noted before the append, which moves the end.
  const Held held{bytes_.end(), length};
  append_audit_entry(entry, part);
  entries_.push_back(held);
  return held;
}

void HeldAuditEntries::clear() {
  bytes_.clear();
  entries_.clear();
}

}  // namespace tallix

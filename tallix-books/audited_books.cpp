/*
 * Joins a books folder to an audit log writer that takes its digests from SHA-256.
 */
#include "tallix-books/audited_books.hpp"

#include "books/audited_storage.hpp"
#include "common/files/sha256.hpp"

namespace tallix {

std::unique_ptr<Storage> audited_books(Storage& folder,
                                       const std::string& program,
                                       const std::string& now) {
  // The lambda holds its own copy of `now`, so it does not depend on the caller's string, and each
  // call gives the same time.
  return std::make_unique<AuditedStorage>(
      folder,
      AuditWriter{program, folder.user_name(), [now] { return now; },
                  audit_digest,
                  [] { return std::make_unique<HashInPartsOf<Sha256>>(); }});
}

std::string audit_digest(std::span<const std::uint8_t> bytes) {
  return sha256_hex(bytes);
}

}  // namespace tallix

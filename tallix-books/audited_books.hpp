#pragma once

#include <memory>
#include <string>

#include "common/records/storage.hpp"

namespace tallix {

// The books' folder for a command that writes them: every write of a
// record goes to the audit log first, under `program` and the time `now`.
std::unique_ptr<Storage> audited_books(Storage& folder,
                                       const std::string& program,
                                       const std::string& now);

// SHA-256 as the log's chain and the check take it.
std::string audit_digest(std::span<const std::uint8_t> bytes);

}  // namespace tallix

/*
 * Hashes a record's bytes and cuts the hex text to its leading 64 bits.
 */
#include "import/import_log.hpp"

#include "common/files/sha256.hpp"

namespace tallix {

std::string record_digest(std::string_view record_bytes) {
  constexpr std::size_t kDigits = 16;
  Sha256 hash;
  hash.add(record_bytes);
  return hash.hex_digest().substr(0, kDigits);
}

}  // namespace tallix

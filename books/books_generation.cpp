#include "books/books_generation.hpp"

#include <memory>

#include "books/generation_record.hpp"
#include "common/machine/error_stop.hpp"
#include "common/records/storage.hpp"

namespace tallix {

namespace {

std::optional<std::uint64_t> stored_generation(Storage& storage) {
  const std::unique_ptr<WholeFile> whole =
      storage.read_whole(kGenerationFileName, kGenerationRecordLength + 1);
  if (whole == nullptr) return 0;
  return decode_generation(whole->bytes());
}

}  // namespace

std::uint64_t books_generation(Storage& storage) {
  try {
    return stored_generation(storage).value_or(kGenerationLimit);
  } catch (const ErrorStop&) {
    // A count that cannot be read moves nothing: the books themselves say
    // why they cannot be read, in the reading that follows.
    return kGenerationLimit;
  }
}

void advance_books_generation(Storage& storage) {
  const std::uint64_t next = stored_generation(storage).value_or(0) + 1;
  const std::array<std::uint8_t, kGenerationRecordLength> bytes =
      encode_generation(next);
  storage.replace(kGenerationFileName, bytes);
}

}  // namespace tallix

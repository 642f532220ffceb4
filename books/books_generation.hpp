#pragma once

#include <cstdint>

namespace tallix {

class Storage;

// The count of TLGEN.DAT as it stands: 0 when there is no such file, and
// kGenerationLimit (no count a close writes) when it cannot be read or its
// bytes are no count.
std::uint64_t books_generation(Storage& storage);

// Writes the count one on, whole, before it returns (the file is replaced
// at once and synced): a close or reopen does it before it changes a live
// file and again when the last one is in place.
void advance_books_generation(Storage& storage);

}  // namespace tallix

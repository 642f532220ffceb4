#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "books/audit_entry.hpp"
#include "common/records/storage.hpp"

namespace tallix {

// The audit log read from its start, one entry at a time, so that a year's
// log is read in the memory of its largest entry.
class AuditLogReader {
 public:
  explicit AuditLogReader(StoredFile& log) : log_(log) {}

  enum class Ending {
    kWhole,    // the last entry ends where the log does
    kTorn,     // an entry cut short at the end: an append a stop cut off
    kDamaged,  // bytes that are no entry, with more behind them
  };

  struct Read {
    AuditEntry entry;
    std::vector<std::uint8_t> raw;   // the entry's bytes as they stand
    std::uint64_t offset = 0;        // where it begins in the log
    std::uint64_t bytes_offset = 0;  // of the old bytes, in the entry
    std::uint64_t old_length = 0;
    std::uint64_t new_length = 0;
  };

  // The next entry; none at the end of the whole entries (ending() then
  // says how the log ends). With `bytes_wanted` false, only the header of
  // the entry is decoded (raw and the old and new bytes stay empty).
  std::optional<Read> next(bool bytes_wanted = true);
  // The next entry's header into `read` (its texts keep their room, so
  // that a long log is read without new texts); false at the end, as
  // next() gives none (`read` then unspecified).
  bool next_into(Read& read);
  // Reads the bytes of an entry that next() gave without them.
  void load_bytes(Read& read);
  // The bytes of an entry that next() gave, as they stand in the log,
  // without a copy: good until the next read.
  struct Bytes {
    std::span<const std::uint8_t> raw;
    std::span<const std::uint8_t> old_bytes;
    std::span<const std::uint8_t> new_bytes;
  };
  Bytes bytes_of(const Read& read);
  Ending ending() const { return ending_; }
  // Where the whole entries end.
  std::uint64_t whole_length() const { return offset_; }

 private:
  // Bytes from the log at `at`, `count` of them (fewer at its end), good
  // until the next read.
  std::span<const std::uint8_t> read_bytes(std::uint64_t at,
                                           std::uint64_t count);
  bool fill(std::uint64_t at, std::uint64_t count);

  StoredFile& log_;
  AuditSizes sizes_;  // of the last header read
  std::uint64_t offset_ = 0;
  Ending ending_ = Ending::kWhole;
  // A window of the log, read in large parts: the buffer keeps its
  // largest size, `window_length_` of it holds the log.
  std::vector<std::uint8_t> window_;
  std::size_t window_length_ = 0;
  std::uint64_t window_start_ = 0;
};

}  // namespace tallix

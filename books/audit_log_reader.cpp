#include "books/audit_log_reader.hpp"

#include <algorithm>

namespace tallix {

namespace {

constexpr std::uint64_t kWindow = 256 * 1024;

}  // namespace

// Makes the window hold bytes at..at+count, as far as the log goes; false
// when the log ends before.
bool AuditLogReader::fill(std::uint64_t at, std::uint64_t count) {
  if (at >= window_start_ && at + count <= window_start_ + window_length_) {
    return true;
  }
  const auto wanted = static_cast<std::size_t>(std::max(count, kWindow));
  // The buffer grows only: it is not cleared for each part of the log.
  if (window_.size() < wanted) window_.resize(wanted);
  window_start_ = at;
  window_length_ =
      log_.read_at(at, std::span<std::uint8_t>(window_).first(wanted));
  return window_length_ >= count;
}

std::span<const std::uint8_t> AuditLogReader::read_bytes(std::uint64_t at,
                                                         std::uint64_t count) {
  fill(at, count);
  const std::uint64_t from = at - window_start_;
  const std::uint64_t available =
      from < window_length_ ? window_length_ - from : 0;
  return std::span<const std::uint8_t>(window_).subspan(
      static_cast<std::size_t>(std::min<std::uint64_t>(from, window_length_)),
      static_cast<std::size_t>(std::min(count, available)));
}

std::optional<AuditLogReader::Read> AuditLogReader::next(bool bytes_wanted) {
  Read read;
  if (!next_into(read)) return std::nullopt;
  if (bytes_wanted) load_bytes(read);
  return read;
}

bool AuditLogReader::next_into(Read& read) {
  const std::span<const std::uint8_t> head =
      read_bytes(offset_, static_cast<std::uint64_t>(kAuditHeaderLength));
  if (head.empty()) {
    ending_ = Ending::kWhole;
    return false;
  }
  if (head.size() < static_cast<std::size_t>(kAuditHeaderLength)) {
    ending_ = Ending::kTorn;
    return false;
  }
  // Decoded into the texts of the entry read before, which keep their room:
  // no copy, and no new text once they have it.
  if (!decode_audit_header_into(head, read.entry, sizes_)) {
    ending_ = Ending::kDamaged;
    return false;
  }
  if (sizes_.hashes) {
    const std::span<const std::uint8_t> hashes =
        read_bytes(offset_ + kAuditHeaderLength, kAuditHashesLength);
    if (hashes.size() < static_cast<std::size_t>(kAuditHashesLength)) {
      ending_ = Ending::kTorn;
      return false;
    }
    if (!decode_audit_hashes(hashes, read.entry)) {
      ending_ = Ending::kDamaged;
      return false;
    }
  }
  const std::uint64_t length = sizes_.entry_length();
  // The line end after the bytes says the entry is there whole.
  const std::span<const std::uint8_t> last =
      read_bytes(offset_ + length - 1, 1);
  if (last.empty()) {
    ending_ = Ending::kTorn;
    return false;
  }
  if (last[0] != '\n') {
    ending_ = Ending::kDamaged;
    return false;
  }
  read.raw.clear();
  read.offset = offset_;
  read.bytes_offset = sizes_.bytes_offset();
  read.old_length = sizes_.old_length;
  read.new_length = sizes_.new_length;
  offset_ += length;
  return true;
}

AuditLogReader::Bytes AuditLogReader::bytes_of(const Read& read) {
  const std::uint64_t length =
      read.bytes_offset + read.old_length + read.new_length + 1;
  const std::span<const std::uint8_t> raw = read_bytes(read.offset, length);
  // next() found the whole entry there; a log cut shorter since gives none.
  if (raw.size() < length) return Bytes{};
  return Bytes{
      raw,
      raw.subspan(static_cast<std::size_t>(read.bytes_offset),
                  static_cast<std::size_t>(read.old_length)),
      raw.subspan(static_cast<std::size_t>(read.bytes_offset + read.old_length),
                  static_cast<std::size_t>(read.new_length))};
}

void AuditLogReader::load_bytes(Read& read) {
  const Bytes bytes = bytes_of(read);
  read.raw.assign(bytes.raw.begin(), bytes.raw.end());
  read.entry.old_bytes.assign(bytes.old_bytes.begin(), bytes.old_bytes.end());
  read.entry.new_bytes.assign(bytes.new_bytes.begin(), bytes.new_bytes.end());
}

}  // namespace tallix

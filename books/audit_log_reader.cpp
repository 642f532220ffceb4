#include "books/audit_log_reader.hpp"

#include <algorithm>

namespace tallix {

namespace {

constexpr std::uint64_t kWindow = 256 * 1024;

}  // namespace

// Makes the window hold bytes at..at+count, as far as the log goes; false
// when the log ends before.
bool AuditLogReader::fill(std::uint64_t at, std::uint64_t count) {
  if (at >= window_start_ && at + count <= window_start_ + window_.size()) {
    return true;
  }
  const std::uint64_t wanted = std::max(count, kWindow);
  window_.assign(static_cast<std::size_t>(wanted), 0);
  window_start_ = at;
  const std::size_t got = log_.read_at(at, window_);
  window_.resize(got);
  return got >= count;
}

std::span<const std::uint8_t> AuditLogReader::read_bytes(std::uint64_t at,
                                                         std::uint64_t count) {
  fill(at, count);
  const std::uint64_t from = at - window_start_;
  const std::uint64_t available =
      from < window_.size() ? window_.size() - from : 0;
  return std::span<const std::uint8_t>(window_).subspan(
      static_cast<std::size_t>(std::min(from, window_.size())),
      static_cast<std::size_t>(std::min(count, available)));
}

std::optional<AuditLogReader::Read> AuditLogReader::next(bool bytes_wanted) {
  const std::span<const std::uint8_t> head =
      read_bytes(offset_, static_cast<std::uint64_t>(kAuditHeaderLength));
  if (head.empty()) {
    ending_ = Ending::kWhole;
    return std::nullopt;
  }
  if (head.size() < static_cast<std::size_t>(kAuditHeaderLength)) {
    ending_ = Ending::kTorn;
    return std::nullopt;
  }
  std::optional<AuditHeader> header = decode_audit_header(head);
  if (!header) {
    ending_ = Ending::kDamaged;
    return std::nullopt;
  }
  if (header->hashes) {
    const std::span<const std::uint8_t> hashes =
        read_bytes(offset_ + kAuditHeaderLength, kAuditHashesLength);
    if (hashes.size() < static_cast<std::size_t>(kAuditHashesLength)) {
      ending_ = Ending::kTorn;
      return std::nullopt;
    }
    if (!decode_audit_hashes(hashes, *header)) {
      ending_ = Ending::kDamaged;
      return std::nullopt;
    }
  }
  const std::uint64_t length = header->entry_length();
  // The line end after the bytes says the entry is there whole.
  const std::span<const std::uint8_t> last =
      read_bytes(offset_ + length - 1, 1);
  if (last.empty()) {
    ending_ = Ending::kTorn;
    return std::nullopt;
  }
  if (last[0] != '\n') {
    ending_ = Ending::kDamaged;
    return std::nullopt;
  }
  Read read;
  read.entry = std::move(header->entry);
  read.offset = offset_;
  read.bytes_offset = header->bytes_offset();
  read.old_length = header->old_length;
  read.new_length = header->new_length;
  if (bytes_wanted) load_bytes(read);
  offset_ += length;
  return read;
}

void AuditLogReader::load_bytes(Read& read) {
  const std::span<const std::uint8_t> raw = read_bytes(
      read.offset, read.bytes_offset + read.old_length + read.new_length + 1);
  read.raw.assign(raw.begin(), raw.end());
  const auto bytes_begin =
      read.raw.begin() + static_cast<std::ptrdiff_t>(read.bytes_offset);
  const auto old_end =
      bytes_begin + static_cast<std::ptrdiff_t>(read.old_length);
  read.entry.old_bytes.assign(bytes_begin, old_end);
  read.entry.new_bytes.assign(
      old_end, old_end + static_cast<std::ptrdiff_t>(read.new_length));
}

}  // namespace tallix

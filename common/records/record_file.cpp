/*
 * Moves fixed-length records between a stored file and a single record buffer. A read checks the
 * record number and copies the record out of an in-memory image of the file, which the first
 * read() or whole_file() loads. A write lays the whole buffer over the blocks it touches, sends
 * them to the file and then brings a loaded image up to date. Because the whole buffer goes out, a
 * caller that changes one field must first read that same record, or the other fields carry
 * whatever the buffer last held.
 */
#include "common/records/record_file.hpp"

#include <algorithm>
#include <stdexcept>

#include "common/machine/error_stop.hpp"

namespace tallix {

RecordFile::RecordFile(std::unique_ptr<StoredFile> file, int record_length,
                       std::vector<int> layout)
    : file_(std::move(file)),
      record_length_(record_length),
      widths_(std::move(layout)),
      buffer_(static_cast<std::size_t>(record_length), 0) {
  // Offsets are running sums of the widths: 5, 5, 32 give 0, 5, 10 and a total of 42, which must
  // equal the record length.
  int offset = 0;
  for (const int width : widths_) {
    offsets_.push_back(offset);
    offset += width;
  }
  // The later methods use file_ without a null test, so a missing file has to stop here.
  if (offset != record_length_ || file_ == nullptr) {
    throw std::logic_error("record layout does not cover the record");
  }
}

std::string_view RecordFile::field_view(int n) const {
  // Field 0 wraps to a huge index, so at() throws for it just as for a number past the last field.
  const auto index = static_cast<std::size_t>(n - 1);
  return std::string_view(
      reinterpret_cast<const char*>(buffer_.data()) + offsets_.at(index),
      static_cast<std::size_t>(widths_.at(index)));
}

// With a width of 5, "ABCDEFG" is stored as "ABCDE" and "4" as "4" and four blanks. The blanks
// overwrite the old text, so no tail of a longer value survives.
void RecordFile::assign(int n, std::string_view text) {
  const auto index = static_cast<std::size_t>(n - 1);
  const auto width = static_cast<std::size_t>(widths_.at(index));
  const auto begin = buffer_.begin() + offsets_.at(index);
  const std::string_view kept = text.substr(0, width);
  std::copy(kept.begin(), kept.end(), begin);
  std::fill(begin + static_cast<std::ptrdiff_t>(kept.size()),
            begin + static_cast<std::ptrdiff_t>(width), ' ');
}

std::string_view RecordFile::record_view() const {
  return std::string_view(reinterpret_cast<const char*>(buffer_.data()),
                          buffer_.size());
}

// Unlike assign(), this pads nothing: a shorter record leaves the end of the buffer as it was, and
// a longer one is cut.
void RecordFile::assign_record(std::string_view record) {
  const std::string_view kept = record.substr(0, buffer_.size());
  std::copy(kept.begin(), kept.end(), buffer_.begin());
}

void RecordFile::check(int record_number) {
  if (record_number == 0) {
    throw ErrorStop(StopKind::kBadRecordNumber);
  }
  if (record_number < 0) {
    throw ErrorStop(StopKind::kIllegalFunctionCall);
  }
  if (record_number > kHighestRecord) {
    throw ErrorStop(StopKind::kOverflow);
  }
}

// The caller gets a copy, so changing it affects neither the image nor later reads.
std::vector<std::uint8_t> RecordFile::whole_file() { return image(); }

const std::vector<std::uint8_t>& RecordFile::image() {
  if (!image_) {
    image_ = read_whole_file();
  }
  return *image_;
}

// No record lies beyond the last possible one, so a longer file (or a
// device that never ends) is read only that far.
std::vector<std::uint8_t> RecordFile::read_whole_file() const {
  // The extra block leaves room for the zero bytes that fill up the last record's block. With
  // 69-byte records, the last one ends at 2260923 and its block at 2260992, within the limit of
  // 2261051.
  const auto longest = static_cast<std::size_t>(kHighestRecord) *
                           static_cast<std::size_t>(record_length_) +
                       kBlockSize;
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint8_t> chunk(64 * 1024);
  const HeldRange held(*file_, 0, 0, Holding::kToRead);
  while (bytes.size() < longest) {
    const std::size_t got = file_->read_at(bytes.size(), chunk);
    bytes.insert(bytes.end(), chunk.begin(),
                 chunk.begin() + static_cast<std::ptrdiff_t>(got));
    // A short chunk marks the end. A file of exactly 64 KiB fills the first chunk and needs a
    // second read, which gets 0 bytes.
    if (got < chunk.size()) break;
  }
  if (bytes.size() > longest) bytes.resize(longest);
  return bytes;
}

namespace {

// Copies the bytes of `bytes` from offset on into `out`, zeros beyond its end.
void copy_from(const std::vector<std::uint8_t>& bytes, std::uint64_t offset,
               std::span<std::uint8_t> out) {
  // Comparing first keeps the unsigned subtraction from wrapping when the offset lies past the
  // end; such a record reads as all zero bytes, not as an error.
  const std::size_t available =
      offset < bytes.size() ? static_cast<std::size_t>(bytes.size() - offset)
                            : 0;
  const std::size_t taken = std::min(available, out.size());
  if (taken > 0) {
    const auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(offset);
    std::copy(begin, begin + static_cast<std::ptrdiff_t>(taken), out.begin());
  }
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(taken), out.end(), 0);
}

}  // namespace

void RecordFile::read(int record_number) {
  check(record_number);
  const auto offset = static_cast<std::uint64_t>(record_number - 1) *
                      static_cast<std::uint64_t>(record_length_);
  copy_from(image(), offset, buffer_);
}

// The record's bytes go into the 128-byte blocks it touches; the blocks are
// read first, so whatever else they hold is written back unchanged.
void RecordFile::write(int record_number) {
  write_unsynced(record_number);
  file_->sync();
}

void RecordFile::write_unsynced(int record_number) {
  check(record_number);
  const auto start = static_cast<std::uint64_t>(record_number - 1) *
                     static_cast<std::uint64_t>(record_length_);
  // Rounds the start down and the end up to whole blocks. Record 2 of 69 bytes covers 69 to 138,
  // so blocks 0 to 256 are rewritten, with the neighbouring records in them.
  const std::uint64_t first_block = start / kBlockSize * kBlockSize;
  const std::uint64_t end = start + static_cast<std::uint64_t>(record_length_);
  const std::uint64_t last_block_end =
      (end + kBlockSize - 1) / kBlockSize * kBlockSize;
  std::vector<std::uint8_t> blocks(
      static_cast<std::size_t>(last_block_end - first_block), 0);
  // A record across two blocks (and two pages of the file) could otherwise
  // be read half written by another program.
  const HeldRange held(*file_, first_block, blocks.size(), Holding::kToWrite);
  if (image_) {
    copy_from(*image_, first_block, blocks);
  } else {
    // The blocks began as zeros, so a read cut short by the end of the file leaves zero bytes
    // beyond it.
    file_->read_at(first_block, blocks);
  }
  std::copy(buffer_.begin(), buffer_.end(),
            blocks.begin() + static_cast<std::ptrdiff_t>(start - first_block));
  file_->write_at(first_block, blocks);
  // The copy in memory follows only a write that succeeded.
  if (image_) {
    if (image_->size() < last_block_end) {
      image_->resize(static_cast<std::size_t>(last_block_end), 0);
    }
    std::copy(blocks.begin(), blocks.end(),
              image_->begin() + static_cast<std::ptrdiff_t>(first_block));
  }
}

}  // namespace tallix

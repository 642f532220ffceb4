#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "common/records/storage.hpp"

namespace tallix {

// A file of fixed-length records numbered from 1, with one record buffer and
// one field layout (widths laid end to end over the whole record). Every
// field is text. The file is written in whole 128-byte blocks, so its length
// is always a multiple of 128; bytes beyond the end read as zero.
//
// The first read takes the whole file into memory and later reads are
// served from there; every write goes to the disk and into that copy, so a
// read always sees what the record file itself wrote. Nothing else may
// write the file while it is open: readers of the books run beside a writer,
// but the books' lock keeps a second writer out, and each program opens a
// file once.
class RecordFile {
 public:
  static constexpr int kBlockSize = 128;
  static constexpr int kHighestRecord = 32767;

  RecordFile(std::unique_ptr<StoredFile> file, int record_length,
             std::vector<int> layout);

  int record_length() const { return record_length_; }
  int field_count() const { return static_cast<int>(offsets_.size()); }

  // Field n (from 1) as text of exactly its width, padding included.
  std::string field(int n) const { return std::string(field_view(n)); }
  // The same in the record buffer itself, good until the next read.
  std::string_view field_view(int n) const;
  // The first width characters of the text, padded with blanks.
  void assign(int n, std::string_view text);
  // The record buffer whole, as a record's codec gives it.
  std::string_view record_view() const;
  // Puts a record's bytes, as its codec encodes them, into the buffer.
  void assign_record(std::string_view record);
  // The same by a record's named fields (an enum class numbered from 1).
  template <typename Field>
  requires std::is_enum_v<Field> std::string field(Field f)
  const { return field(static_cast<int>(f)); }
  template <typename Field>
  requires std::is_enum_v<Field> std::string_view field_view(Field f)
  const { return field_view(static_cast<int>(f)); }
  template <typename Field>
  requires std::is_enum_v<Field>
  void assign(Field f, std::string_view text) {
    assign(static_cast<int>(f), text);
  }

  // Record numbers are whole numbers from 1 to 32767: 0 is the error stop
  // "Bad record number", a negative one "Illegal function call", one above
  // 32767 "Overflow".
  void read(int record_number);
  // A record written is on the disk when this returns, so that a save made
  // of several writes reaches the disk in the order of its writes, and a
  // power cut loses at most the entry being typed.
  void write(int record_number);
  // The same write, left for a later sync(): for a batch of records that
  // reaches the disk as a whole before the count that makes it valid.
  void write_unsynced(int record_number);
  // Makes every record written so far reach the disk.
  void sync() { file_->sync(); }

  const std::vector<std::uint8_t>& buffer() const { return buffer_; }

  // Every byte of the file as it stands, up to the last possible record.
  std::vector<std::uint8_t> whole_file();

 private:
  static void check(int record_number);
  std::vector<std::uint8_t> read_whole_file() const;
  const std::vector<std::uint8_t>& image();

  std::unique_ptr<StoredFile> file_;
  int record_length_;
  std::vector<int> widths_;
  std::vector<int> offsets_;
  std::vector<std::uint8_t> buffer_;
  // The file's bytes once the first read has taken them in.
  std::optional<std::vector<std::uint8_t>> image_;
};

}  // namespace tallix

#pragma once

// What the floors share: a whole file in one read, records taken straight
// from its bytes, the printer's columns, and the two ways the programs put
// bytes on the disk (appended to the printer file, or a whole new file in
// place of the old one).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tallix::bench {

// The master record's fields, at their offsets in record 1 of TLACTPW.DAT.
struct MasterFields {
  float account_count = 0.0F;
  float transaction_count = 0.0F;
  std::string company_name;  // 32 characters as stored
  std::string data_drive;    // 2 characters as stored
};

// Every byte of the file, in one read when the system allows it; a missing
// or unreadable file throws with its name and the system's words.
std::string read_whole(const char* name);

// A file of fixed-length records over the bytes read; bytes beyond the end
// read as zero, as they do for the programs. The first `covered` records
// are zero-filled up front when the file is shorter.
class Records {
 public:
  Records(std::string bytes, std::size_t record_length,
          std::size_t covered = 0);

  // Field of record n (from 1) at offset, width characters. A field of a
  // covered record stays valid as long as the records; one past them only
  // until the next call.
  std::string_view field(int n, std::size_t offset, std::size_t width);
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
  std::size_t length_;
  std::string beyond_end_;  // a field that runs past the end, zero-filled
};

// Record 1 of TLACTPW.DAT. The floors read books on the current folder only.
MasterFields read_master();

// How many index records the account count covers.
int index_length(float account_count);

// Text sent to the printer: CR LF line ends, the column is the count of
// printable characters (codes 32 and up) since the last CR, tab to a column
// by blanks (new line first when already past it), and an item that does
// not fit the 80 columns starts on a new line.
class PrinterText {
 public:
  void print(std::string_view text, bool then_new_line = false);
  void tab_to_column(int column);
  void new_line() {
    bytes_.append("\r\n");
    printed_since_return_ = 0;
  }
  const std::string& bytes() const { return bytes_; }
  void reserve(std::size_t size) { bytes_.reserve(size); }

 private:
  void take(std::string_view text);
  int column() const { return printed_since_return_ + 1; }

  std::string bytes_;
  int printed_since_return_ = 0;
};

// Appends the bytes to the file in one write, then syncs it.
void append_and_sync(const char* name, std::string_view bytes);

// Writes the bytes as a new file beside the old one, syncs it, renames it
// over the old one and syncs the folder.
void replace_and_sync(const char* name, std::string_view bytes);

// Runs the floor's body; a failure is a line on stderr and status 1.
int run_floor(const char* floor_name, void (*body)());

}  // namespace tallix::bench

/*
 * Derives three book folders from one by copying it whole and overwriting fixed-width fields in
 * place, so record lengths and file sizes stay as they were. Each target folder is deleted before
 * it is copied to. The year folder must be complete before year_logged is copied from it, since
 * that copy takes over its amounts and balances.
 */
#include "harness/periods_books.hpp"

#include <cstddef>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tallix::bench {

namespace fs = std::filesystem;

namespace {

std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_all(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Puts the text, blank-padded, into every field at `offset` of width
// `width` in records of `length` bytes.
void fill_fields(std::string& bytes, std::size_t records, std::size_t length,
                 std::size_t offset, std::size_t width, std::string_view text) {
  // Pads or cuts the text to exactly `width`, so that "1.25" in a field of ten gets six blanks.
  std::string field(text);
  field.resize(width, ' ');
  for (std::size_t r = 0; r < records; ++r) {
    const std::size_t at = r * length + offset;
    // Without this stop, a replace at a cut-off last record would lengthen the file.
    if (at + width > bytes.size()) break;
    bytes.replace(at, width, field);
  }
}

void copy_books(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::copy(from, to, fs::copy_options::recursive);
}

// The master record's current cycle: offset 25, five characters.
void set_cycle(const fs::path& folder, std::string_view cycle) {
  std::string master = read_all(folder / "TLACTPW.DAT");
  fill_fields(master, 1, 69, 25, 5, cycle);
  write_all(folder / "TLACTPW.DAT", master);
}

}  // namespace

void write_periods_books(const fs::path& shuffled, const fs::path& month,
                         const fs::path& year, const fs::path& year_logged) {
  copy_books(shuffled, month);
  set_cycle(month, "3");

  copy_books(shuffled, year);
  set_cycle(year, "12");
  std::string journal = read_all(year / "TLtran.DAT");
  // The amount follows 20 + 3 characters of each 51-byte record, so the third record's starts at 2
  // * 51 + 23 = 125. The division drops a partial record at the end.
  fill_fields(journal, journal.size() / 51, 51, 23, 10, "1.25");
  write_all(year / "TLtran.DAT", journal);
  std::string accounts = read_all(year / "TALLIX.dat");
  fill_fields(accounts, accounts.size() / 42, 42, 21, 10, "100");
  write_all(year / "TALLIX.dat", accounts);

  copy_books(year, year_logged);
  set_cycle(year_logged, "11");
}

}  // namespace tallix::bench

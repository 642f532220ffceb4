#pragma once

// The books of ACME on drive B:, no password, as the end-to-end tests lay
// them out for the real programs: two accounts, 101 and 3010, and one
// transaction between them.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/book_builder.hpp"
#include "support/program_fixture.hpp"
#include "support/text.hpp"

namespace tallix::testing {

inline const std::string kCash =
    account_record("101", "CASH IN BANK", "100.00");
inline const std::string kRent = account_record("3010", "RENT EXPENSE");
inline const std::string kOfficeRent = transaction_record(
    {"Office rent", " 3", "1250.00", "03-01-1986", "3010", "101"});

// The master record of ACME, no password, cycle 3, with the counts as
// stored (" 2").
inline std::string master_record(std::string_view account_count,
                                 std::string_view transaction_count,
                                 std::string_view data_drive = "B:") {
  MasterFields fields;
  fields.account_count = account_count;
  fields.transaction_count = transaction_count;
  fields.company_name = "ACME";
  fields.data_drive = data_drive;
  return master_record_bytes(fields);
}

struct IndexEntry {
  std::string_view index_number;   // 5 characters as stored
  std::string_view record_number;  // 5 characters as stored
};

// The index as the entry screen leaves it: the numbers as typed.
inline const std::vector<IndexEntry> kIndexAsEntered = {{"101", " 1"},
                                                        {"3010", " 2"}};
// The index as the chart listing's sort leaves it: sorting it again writes
// the same bytes.
inline const std::vector<IndexEntry> kSortedIndex = {{" 101", " 1"},
                                                     {" 3010", " 2"}};

// The books in the folder, with the index given.
inline void write_books(
    const std::filesystem::path& folder,
    const std::vector<IndexEntry>& index = kIndexAsEntered) {
  write_file(folder / "TLACTPW.DAT", in_blocks(master_record(" 2", " 1")));
  const std::filesystem::path drive = folder / "B";
  std::filesystem::create_directory(drive);
  write_file(drive / "TALLIX.dat", in_blocks(kCash + kRent));
  std::string index_bytes;
  for (const IndexEntry& entry : index) {
    index_bytes += index_record(entry.index_number, entry.record_number);
  }
  write_file(drive / "TALLIX.key", in_blocks(index_bytes));
  const std::string months =
      month_amounts_record({}) + month_amounts_record({});
  write_file(drive / "BUDGET.dat", in_blocks(months));
  write_file(drive / "YTDAMT.dat", in_blocks(months));
  write_file(drive / "TLtran.DAT", in_blocks(kOfficeRent));
  write_file(drive / "TLajor.DAT", {});
}

}  // namespace tallix::testing

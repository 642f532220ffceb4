#pragma once

// What the report program's tests share: books laid out byte by byte as the
// other programs leave them, every file of the folder to compare before and
// after a run, and the program run on the scripted console.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "programs/transactions_books.hpp"
#include "reports/reports_program.hpp"
#include "support/menu_screens.hpp"

namespace tallix::testing {

// Every file under a folder with its bytes and mode.
struct StoredBytes {
  std::vector<std::uint8_t> bytes;
  std::filesystem::perms mode = std::filesystem::perms::none;
  bool operator==(const StoredBytes&) const = default;
};
using FolderFiles = std::map<std::string, StoredBytes>;

inline FolderFiles folder_files(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  FolderFiles files;
  for (const fs::directory_entry& entry :
       fs::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().lexically_relative(folder).string();
    // Only a regular file has bytes to read: a FIFO would wait for ever.
    files[entry.is_directory() ? name + "/" : name] =
        StoredBytes{entry.is_regular_file() ? file_bytes(entry.path())
                                            : std::vector<std::uint8_t>{},
                    entry.status().permissions()};
  }
  return files;
}

// The report program's menu, rows 1 to 20.
inline std::vector<std::string> reports_menu(std::string_view company_name) {
  return menu_rows(kReportsMenu, company_name);
}

class ReportsTest : public ::testing::Test {
 protected:
  RunResult run() { return run_reports(fixture.context); }
  // Runs until the script ends at a key prompt; the screen stays as shown.
  void run_to_end_of_script() { EXPECT_THROW(run(), ScriptEnded); }
  void type(std::string_view keys) { fixture.terminal.type(keys); }
  int beeps() const { return fixture.terminal.beeps(); }
  std::string row(int n) const { return fixture.row(n); }
  void expect_rows(const std::vector<std::string>& rows) const {
    for (std::size_t n = 0; n < rows.size(); ++n) {
      std::string expected = rows[n];
      while (!expected.empty() && expected.back() == ' ') {
        expected.pop_back();
      }
      EXPECT_EQ(row(static_cast<int>(n) + 1), expected) << "row " << n + 1;
    }
  }
  // The bytes the printer was sent, every listing in turn.
  std::string printed() const {
    std::string bytes;
    for (const std::vector<std::uint8_t>& listing : fixture.printer.listings) {
      bytes.append(listing.begin(), listing.end());
    }
    return bytes;
  }

  ProgramFixture fixture;
  Books books{fixture.folder.path()};
};

}  // namespace tallix::testing

// The report program as built, in a real terminal: started from the main
// menu's <4>, through the sign-on, the trial balance sent to the printer
// file, and the books exported into EXPORT/; the books' own files are left
// exactly as they were.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/bin_folder.hpp"
#include "e2e/e2e_books.hpp"
#include "e2e/e2e_screens.hpp"
#include "e2e/folder_bytes.hpp"
#include "e2e/tmux_session.hpp"
#include "support/program_fixture.hpp"
#include "support/text.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

PaneText reports_menu(std::string_view company_name) {
  return PaneText(menu_rows(kReportsMenu, company_name));
}

// The trial balance of ACME as the printer gets it: cash of 100.00 at the
// start paid 1250.00 of rent.
std::string printed_trial_balance() {
  const std::string rule = repeated("-", 76);
  std::string bytes = "\f";
  for (const std::string& line : {
           "Trial Balance - " + padded("ACME", 32) + " Date: " + today(),
           std::string("All Cycles"),
           rule,
           padded("ACCT  NAME             TYPE", 53) + "DEBIT" +
               std::string(12, ' ') + "CREDIT",
           rule,
           padded("101   CASH IN BANK     ASSET", 69) + "1150.00",
           padded("3010  RENT EXPENSE     EXPENSE", 51) + "1250.00",
           padded("      Opening balance equity", 70) + "100.00",
           rule,
           padded("      TOTALS", 51) + "1250.00" + std::string(11, ' ') +
               "1250.00",
       }) {
    bytes += line + "\r\n";
  }
  return bytes;
}

std::string text_of(const std::vector<std::uint8_t>& bytes) {
  return {bytes.begin(), bytes.end()};
}

class ReportsEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::tmux_available()) {
      GTEST_SKIP() << "tmux is not installed: the end-to-end tests drive the "
                      "programs in a tmux pane";
    }
    write_books(data.path());
    // The same books with the password "tally".
    std::string master = master_record(" 2", " 1");
    master.replace(30, 5, "tally");
    write_file(data / "TLACTPW.DAT", in_blocks(master));
  }

  // What the command-line companion exports from the same books.
  std::string exported_by_tallix_books(std::string_view format) {
    const fs::path out = scratch / (std::string(format) + ".out");
    const std::string command = "'" + (kBinFolder / "tallix-books").string() +
                                "' -C '" + data.path().string() + "' export " +
                                std::string(format) + " -o '" + out.string() +
                                "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return text_of(file_bytes(out));
  }

  TempFolder data;
  TempFolder scratch;
};

TEST_F(ReportsEndToEnd, FromTheMainMenuToThePrintedTrialBalanceAndTheExport) {
  const FolderBytes books_before = folder_bytes(data.path());
  TmuxSession session(data.path(), {(kBinFolder / "tallix").string()},
                      {"TALLIX_PRINTER="});
  ASSERT_TRUE(session.wait_for_pane(main_menu("ACME")));
  session.type("4");
  ASSERT_TRUE(session.wait_for_text("Enter Password - "));
  session.type("tally");
  ASSERT_TRUE(session.wait_for_pane(reports_menu("ACME")));

  // The trial balance through every cycle, to the printer.
  session.type("1");
  ASSERT_TRUE(session.wait_for_text("Through Cycle # (0 = all) - ? "));
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_text("To (S)creen or (P)rinter - "));
  session.type("P");
  ASSERT_TRUE(session.wait_for_pane(reports_menu("ACME")));
  EXPECT_EQ(text_of(file_bytes(data / "LPT1.PRN")), printed_trial_balance());

  // The export, its summary, and any key back to the menu.
  session.type("4");
  ASSERT_TRUE(session.wait_for_row(22, " Hit any key to return to the Menu -"));
  const PaneText summary = session.capture();
  EXPECT_EQ(summary.row(6),
            "   books.journal     hledger journal     1 transaction");
  EXPECT_EQ(summary.row(10),
            "   chart.csv         the chart, CSV      2 accounts");
  EXPECT_EQ(summary.row(13), " No transaction was left out.");
  session.type("q");
  ASSERT_TRUE(session.wait_for_pane(reports_menu("ACME")));
  session.type("X");
  ASSERT_TRUE(session.wait_for_pane(main_menu("ACME")));
  session.type("x");
  EXPECT_EQ(session.wait_for_exit(), 0);

  // The export folder: six files, its owner's only.
  const fs::path folder = data / "EXPORT";
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all,
            fs::perms::owner_all);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
    EXPECT_EQ(entry.status().permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write)
        << entry.path();
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"balance.csv", "books.beancount",
                                             "books.journal", "books.ledger",
                                             "chart.csv", "journal.csv"}));
  EXPECT_EQ(text_of(file_bytes(folder / "journal.csv")),
            "number,date,cycle,description,amount,plus_account,plus_name,"
            "minus_account,minus_name,plus_status,minus_status\r\n"
            "1,1986-03-01,3,Office rent,1250.00,3010,RENT EXPENSE,101,"
            "CASH IN BANK,,\r\n");
  EXPECT_EQ(text_of(file_bytes(folder / "chart.csv")),
            "account,record,name,type,flag,opening\r\n"
            "101,1,CASH IN BANK,ASSET,,100.00\r\n"
            "3010,2,RENT EXPENSE,EXPENSE,,0.00\r\n");
  EXPECT_EQ(text_of(file_bytes(folder / "balance.csv")),
            "account,record,name,type,opening,plus,minus,closing\r\n"
            "101,1,CASH IN BANK,ASSET,100.00,0.00,1250.00,-1150.00\r\n"
            "3010,2,RENT EXPENSE,EXPENSE,0.00,1250.00,0.00,1250.00\r\n"
            ",,Opening balance equity,,-100.00,0.00,0.00,-100.00\r\n");
  // The journals are the command line's, byte for byte.
  EXPECT_EQ(text_of(file_bytes(folder / "books.journal")),
            exported_by_tallix_books("hledger"));
  EXPECT_EQ(text_of(file_bytes(folder / "books.ledger")),
            exported_by_tallix_books("ledger"));
  EXPECT_EQ(text_of(file_bytes(folder / "books.beancount")),
            exported_by_tallix_books("beancount"));

  // Not a byte of the books changed, and nothing was added beside them.
  FolderBytes books_after = folder_bytes(data.path());
  for (auto entry = books_after.begin(); entry != books_after.end();) {
    const bool report_output =
        entry->first == "LPT1.PRN" || entry->first.starts_with("EXPORT");
    entry = report_output ? books_after.erase(entry) : std::next(entry);
  }
  EXPECT_EQ(books_after, books_before);
}

}  // namespace
}  // namespace tallix::testing

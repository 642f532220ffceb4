// Closed cycles on the real programs: the transaction program asks the
// cycle again, and the import refuses --cycle of a closed cycle (exit 2)
// and every import into a closed year (exit 65); nothing is written.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/bin_folder.hpp"
#include "e2e/e2e_books.hpp"
#include "e2e/folder_bytes.hpp"
#include "e2e/tmux_session.hpp"
#include "e2e/tool_output.hpp"
#include "support/program_fixture.hpp"
#include "support/shell_quoted.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

// The books are laid down with cycle 2 already closed, the refused number is typed at the real
// prompt, and the folder's bytes are compared with a snapshot from before the program started.
TEST(ClosedCyclesEndToEnd, AnEntryIntoAClosedCycleIsAskedAgain) {
  if (!TmuxSession::tmux_available()) {
    GTEST_SKIP() << "tmux is not installed";
  }
  TempFolder data;
  write_books(data.path());
  // This has to follow write_books, which creates the folder B, and come before the snapshot, or
  // the comparison would show it as a change.
  write_file(data / "B" / "CYCLES.dat", bytes_of(" 2   "));
  const FolderBytes before = folder_bytes(data.path());
  TmuxSession session(data.path(), {(kBinFolder / "transactions").string()},
                      {"TALLIX_PRINTER="});
  ASSERT_TRUE(session.wait_for_text("Enter your Selection"));
  session.type("1");
  ASSERT_TRUE(session.wait_for_text("Enter Cycle # - "));
  session.type("2");
  session.send_key("Enter");
  ASSERT_TRUE(
      session.wait_for_text("** Cycle 2 is closed: reopen it in Periods,"));
  EXPECT_TRUE(
      session.capture().contains("or correct it with an entry in cycle 3 **"))
      << session.capture().dump();
  EXPECT_TRUE(session.capture().contains("Enter Cycle # - "));
  EXPECT_EQ(folder_bytes(data.path()), before);
}

// The books sit in a subfolder of their own, so the bank file and its rules stay out of the
// snapshots. Two imports run one after the other, the second against a folder also marked as a
// closed year.
TEST(ClosedCyclesEndToEnd, TheImportRefusesAClosedCycleAndAClosedYear) {
  TempFolder data;
  const fs::path books = data / "books";
  fs::create_directory(books);
  write_books(books);
  write_file(books / "B" / "CYCLES.dat", bytes_of(" 2   "));
  write_file(data / "bank.csv", bytes_of("1986-04-05,Rent,-10\n"));
  write_file(data / "bank.rules", bytes_of("fields date, description, amount\n"
                                           "account1 101\naccount2 3010\n"));
  const FolderBytes before = folder_bytes(books);
  // The part both runs share: --cycle is added only for the first, so the second refusal does not
  // depend on naming a closed cycle.
  const std::string import = shell_quoted(kBinFolder / "tallix-books") +
                             " -C " + shell_quoted(books) + " import " +
                             shell_quoted(data / "bank.csv") + " --rules " +
                             shell_quoted(data / "bank.rules");
  const ToolOutput cycle = run_tool(import + " --cycle 2");
  EXPECT_EQ(cycle.status, 2) << cycle.text;
  EXPECT_NE(cycle.text.find("cycle 2 is closed"), std::string::npos)
      << cycle.text;
  EXPECT_EQ(folder_bytes(books), before);

  write_file(books / "CLOSED-YEAR", bytes_of("1986\n"));
  const ToolOutput year = run_tool(import);
  EXPECT_EQ(year.status, 65) << year.text;
  EXPECT_NE(year.text.find("closed books of 1986: read only"),
            std::string::npos)
      << year.text;
  // The expected state is the first snapshot plus the mark the test itself wrote, so a further
  // difference can only come from the import.
  FolderBytes marked = before;
  marked["CLOSED-YEAR"] = bytes_of("1986\n");
  EXPECT_EQ(folder_bytes(books), marked);
}

}  // namespace
}  // namespace tallix::testing

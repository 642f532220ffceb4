// The real writers started inside a closed year, in a real terminal: the
// message, nothing written, and the main menu after a key. The tests run as
// root, where the closed year's read-only modes stop nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/bin_folder.hpp"
#include "e2e/e2e_books.hpp"
#include "e2e/folder_bytes.hpp"
#include "e2e/tmux_session.hpp"
#include "support/program_fixture.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

TEST(ClosedYearEndToEnd, EveryWriterSaysSoAndWritesNothing) {
  if (!TmuxSession::tmux_available()) {
    GTEST_SKIP() << "tmux is not installed";
  }
  for (const char* program :
       {"setup", "accounts", "transactions", "periods", "reconcile"}) {
    SCOPED_TRACE(program);
    TempFolder data;
    const fs::path year = data.path() / "YEAR-1986";
    fs::create_directory(year);
    write_books(year);
    write_file(year / "CLOSED-YEAR", bytes_of("1986\n"));
    for (const fs::directory_entry& entry :
         fs::recursive_directory_iterator(year)) {
      if (entry.is_regular_file()) {
        fs::permissions(entry.path(), fs::perms::owner_read);
      }
    }
    const FolderBytes before = folder_bytes(year);
    TmuxSession session(year, {(kBinFolder / program).string()},
                        {"TALLIX_PRINTER="});
    ASSERT_TRUE(
        session.wait_for_row(22, " Hit any key to return to the Main Menu -"));
    EXPECT_TRUE(session.capture().contains(
        "** These are the closed books of 1986: read only **"))
        << session.capture().dump();
    session.type("x");
    ASSERT_TRUE(session.wait_for_text("Enter your Selection"));
    session.type("X");
    EXPECT_EQ(session.wait_for_exit(), 0);
    EXPECT_EQ(folder_bytes(year), before);
  }
}

}  // namespace
}  // namespace tallix::testing

// A year-end reopen that a crash stopped, met by each program that writes
// the books: the note in the prompt box, the reopen finished while it
// shows, and only then the wait for a key.

#include <gtest/gtest.h>

#include <filesystem>

#include "accounts/account_program.hpp"
#include "programs/periods_books.hpp"
#include "support/program_run.hpp"
#include "transactions/transactions_program.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

TEST(UnfinishedClose, EachWriterShowsTheNoteAndFinishesBeforeTheKey) {
  struct Writer {
    const char* name;
    ProgramRun run;
  };
  for (const Writer& writer : {Writer{"accounts", run_accounts},
                               Writer{"transactions", run_transactions},
                               Writer{"periods", run_periods}}) {
    SCOPED_TRACE(writer.name);
    TempFolder folder;
    PeriodsFolder(folder.path()).write(MasterValues{}, periods_chart());
    const std::vector<std::uint8_t> master =
        file_bytes(folder.path() / "TLACTPW.DAT");
    const std::vector<std::uint8_t> accounts =
        file_bytes(folder.path() / "B" / "TALLIX.dat");
    // The marker of a reopen whose closed year was already brought back:
    // finishing it leaves the live books as they are.
    write_file(folder.path() / "REOPENING", bytes_of("1986\n"));
    PosixStorage storage(folder.path().string());
    ScriptedTerminal terminal;
    EXPECT_THROW(run_program(storage, terminal, writer.run), ScriptEnded);
    ASSERT_FALSE(terminal.presented().empty());
    EXPECT_NE(terminal.presented().back().row_text(10).find(
                  "Year-end close interrupted: finishing it now"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(folder.path() / "REOPENING"));
    EXPECT_EQ(file_bytes(folder.path() / "TLACTPW.DAT"), master);
    EXPECT_EQ(file_bytes(folder.path() / "B" / "TALLIX.dat"), accounts);
  }
}

}  // namespace
}  // namespace tallix::testing

// Closed books are read only to every program that writes the books: the
// tests run as root, where the read-only modes of a closed year stop
// nothing, so only the programs' own refusal keeps the year as it was.

#include <gtest/gtest.h>

#include <filesystem>

#include "accounts/account_program.hpp"
#include "e2e/folder_bytes.hpp"
#include "programs/periods_books.hpp"
#include "reconcile/reconcile_program.hpp"
#include "setup/setup_program.hpp"
#include "support/program_run.hpp"
#include "transactions/transactions_program.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

struct Writer {
  const char* name;
  ProgramRun run;
};

const Writer kWriters[] = {{"setup", run_setup},
                           {"accounts", run_accounts},
                           {"transactions", run_transactions},
                           {"periods", run_periods},
                           {"reconcile", run_reconcile}};

// Books with a password, in `folder`: a writer that went past the refusal
// would ask for it (or, set-up, whether to start new books).
void write_books(const fs::path& folder) {
  fs::create_directories(folder);
  MasterValues master;
  master.password = "SECRT";
  PeriodsFolder(folder).write(master, periods_chart());
}

// Runs the writer over the folder: the message in the prompt box, nothing
// in the folder changed, and the main menu after any key.
void expect_refused(const Writer& writer, const fs::path& folder,
                    const std::string& message) {
  SCOPED_TRACE(writer.name);
  const FolderBytes before = folder_bytes(folder);
  PosixStorage storage(folder.string());
  ScriptedTerminal terminal;
  terminal.type("x");
  const RunResult result = run_program(storage, terminal, writer.run);
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(result->program == "tallix.exe" ||
              result->program == "TALLIX.EXE");
  ASSERT_GE(terminal.presented().size(), 1U);
  const Screen& shown = terminal.presented().front();
  EXPECT_NE(shown.row_text(10).find(message), std::string::npos)
      << shown.row_text(10);
  EXPECT_NE(shown.row_text(22).find("Hit any key to return to the Main Menu"),
            std::string::npos);
  EXPECT_EQ(terminal.keys_left(), 0U);
  EXPECT_EQ(folder_bytes(folder), before);
}

TEST(ClosedYear, EveryWriterRefusesAMarkedClosedYear) {
  for (const Writer& writer : kWriters) {
    TempFolder folder;
    const fs::path year = folder / "YEAR-1986";
    write_books(year);
    write_file(year / "CLOSED-YEAR", bytes_of("1986\n"));
    expect_refused(writer, year,
                   "** These are the closed books of 1986: read only **");
  }
}

// A year closed before closes wrote the mark is known by its folder's name;
// a mark alone closes books in a folder of any name.
TEST(ClosedYear, TheFolderNameOrTheMarkAloneIsEnough) {
  for (const Writer& writer : kWriters) {
    TempFolder folder;
    const fs::path named = folder / "YEAR-1985";
    write_books(named);
    expect_refused(writer, named,
                   "** These are the closed books of 1985: read only **");
    const fs::path moved = folder / "copy";
    write_books(moved);
    write_file(moved / "CLOSED-YEAR", bytes_of("1984\n"));
    expect_refused(writer, moved,
                   "** These are the closed books of 1984: read only **");
  }
}

// A year closed before closes wrote the mark is marked by the next writer
// started on the live books beside it; a folder of that name without books,
// or one that is a link, is left alone.
TEST(ClosedYear, TheNextWriterMarksAnUnmarkedClosedYear) {
  TempFolder folder;
  PeriodsFolder(folder.path()).write(MasterValues{}, periods_chart());
  write_books(folder / "YEAR-1985");
  // The name is read as every name of a closed year is: in any case.
  write_books(folder / "year-1982");
  fs::create_directory(folder / "YEAR-1984");
  TempFolder elsewhere;
  write_books(elsewhere / "books");
  fs::create_directory_symlink(elsewhere / "books", folder / "YEAR-1983");
  PosixStorage storage(folder.path().string());
  ScriptedTerminal terminal;
  EXPECT_THROW(run_program(storage, terminal, run_accounts), ScriptEnded);
  EXPECT_EQ(file_bytes(folder / "YEAR-1985" / "CLOSED-YEAR"),
            bytes_of("1985\n"));
  EXPECT_EQ(file_bytes(folder / "year-1982" / "CLOSED-YEAR"),
            bytes_of("1982\n"));
  EXPECT_FALSE(fs::exists(folder / "YEAR-1984" / "CLOSED-YEAR"));
  EXPECT_FALSE(fs::exists(elsewhere / "books" / "CLOSED-YEAR"));
}

// Not closed: the year still being made, and a folder of that name that
// holds no books (set-up may start books in it).
TEST(ClosedYear, OtherFoldersAreLiveBooks) {
  struct Case {
    const char* folder;
    bool books;
  };
  for (const Case& c : {Case{"YEAR-1986.new", true}, Case{"YEAR-19860", true},
                        Case{"YEAR-1986", false}}) {
    SCOPED_TRACE(c.folder);
    TempFolder folder;
    const fs::path books = folder / c.folder;
    fs::create_directories(books);
    if (c.books) write_books(books);
    PosixStorage storage(books.string());
    ScriptedTerminal terminal;
    EXPECT_THROW(run_program(storage, terminal, run_setup), ScriptEnded);
    ASSERT_FALSE(terminal.presented().empty());
    const std::string shown = terminal.presented().back().row_text(10);
    EXPECT_EQ(shown.find("closed books"), std::string::npos) << shown;
  }
}

}  // namespace
}  // namespace tallix::testing

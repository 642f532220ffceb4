// Each program that writes the books, started beside a marker that is no
// small file of the user's, or a close of another user's: the refusal
// names the file and its owner, nothing is written or removed, and the
// program goes back to the main menu. Its own leftovers it removes; the
// check of tallix-books names what it refused and still checks the books.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>

#include "accounts/account_program.hpp"
#include "periods/periods_program.hpp"
#include "programs/periods_books.hpp"
#include "support/program_run.hpp"
#include "tallix-books/books_command.hpp"
#include "transactions/transactions_program.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

// Pairs a program's entry point with the name shown in a failure's trace. Two tests walk kWriters,
// so a program added there must both refuse what is foreign and clear its own leftovers.
struct Writer {
  const char* name;
  ProgramRun run;
};
const Writer kWriters[] = {Writer{"accounts", run_accounts},
                           Writer{"transactions", run_transactions},
                           Writer{"periods", run_periods}};

// The expected owner lines below depend on the system naming this id nobody, so the id and those
// lines change together.
constexpr uid_t kOtherUser = 65534;

// Every name under a folder, links not followed, with the bytes of each
// regular file of less than a megabyte.
std::map<std::string, std::vector<std::uint8_t>> everything_in(
    const fs::path& folder) {
  // Keys are paths relative to the folder, so two maps are equal only when the same names hold the
  // same bytes. An entry too large, or no regular file, keeps its name with no bytes: a change
  // inside it would not show.
  std::map<std::string, std::vector<std::uint8_t>> found;
  for (auto it = fs::recursive_directory_iterator(folder);
       it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().lexically_relative(folder).string();
    // is_regular_file follows a link, so the link test beside it keeps a linked file's bytes out,
    // and the size is asked for only once the entry is known to be regular. Reading the planted
    // /dev/zero would not end and opening the FIFO would wait for a writer; the 3 GiB marker is
    // over the limit of 1048576 bytes.
    const bool small_file = it->is_regular_file() && !it->is_symlink() &&
                            it->file_size() < (1U << 20);
    found[name] =
        small_file ? file_bytes(it->path()) : std::vector<std::uint8_t>{};
  }
  return found;
}

// Takes the last screen presented, so the caller must first make sure there is one: back() on an
// empty list is undefined. Rows count from 1, and the line end after each keeps a text from
// matching across two rows.
std::string screen_of(const ScriptedTerminal& terminal) {
  std::string screen;
  for (int r = 1; r <= 24; ++r) {
    screen += terminal.presented().back().row_text(r) + "\n";
  }
  return screen;
}

// lchown changes a link itself, not its target. Giving a file away needs root, hence needs_root in
// the cases that call this.
void own_by_the_other_user(const fs::path& path) {
  ASSERT_EQ(::lchown(path.c_str(), kOtherUser, kOtherUser), 0) << path;
}

struct Planted {
  const char* what;
  bool needs_root;
  std::function<void(const fs::path&)> plant;
  std::string line;   // the refusal, on its row below the box
  std::string owner;  // the line below it
};

std::vector<Planted> planted_cases() {
  return {
      {"a marker linked to a device", false,
       [](const fs::path& folder) {
         fs::create_symlink("/dev/zero", folder / "CLOSING");
       },
       "CLOSING is a link: remove it, or ask who made it", ""},
      {"a marker that is a FIFO", false,
       [](const fs::path& folder) {
         ASSERT_EQ(::mkfifo((folder / "REOPENING").c_str(), 0600), 0);
       },
       "REOPENING is a FIFO, not a marker: remove it, or ask who made it", ""},
      {"a marker of 3 GiB", false,
       [](const fs::path& folder) {
         const int fd =
             ::open((folder / "CLOSING").c_str(), O_WRONLY | O_CREAT, 0600);
         ASSERT_GE(fd, 0);
         // The size is set without writing any data. off_t{3} makes the shift in the wider type,
         // as 3 << 30 is 3221225472, more than a 32-bit int holds.
         ASSERT_EQ(::ftruncate(fd, off_t{3} << 30), 0);
         ::close(fd);
       },
       "CLOSING is too large for a marker: remove it, or ask who made it", ""},
      {"another user's close with its new year", true,
       [](const fs::path& folder) {
         fs::create_directory(folder / "YEAR-1986.next");
         write_file(folder / "YEAR-1986.next" / "TLACTPW.DAT",
                    bytes_of("their master"));
         write_file(folder / "CLOSING", bytes_of("1986\nB:\n3010\n"));
         for (const char* name :
              {"CLOSING", "YEAR-1986.next", "YEAR-1986.next/TLACTPW.DAT"}) {
           own_by_the_other_user(folder / name);
         }
       },
       "CLOSING is not this user's: remove it, or ask who made it",
       "It belongs to nobody. Nothing was written."},
      {"the user's reopen of another user's year", true,
       [](const fs::path& folder) {
         fs::create_directories(folder / "YEAR-1986" / "B");
         write_file(folder / "YEAR-1986" / "B" / "TLtran.DAT",
                    bytes_of("their journal"));
         own_by_the_other_user(folder / "YEAR-1986" / "B" / "TLtran.DAT");
         // Left to the user running the test: the marker is in order and only the journal inside
         // the year is foreign, so the refusal has to name a file two folders down.
         write_file(folder / "REOPENING", bytes_of("1986\n"));
       },
       "YEAR-1986/B/TLtran.DAT is not this user's: remove it, or ask who "
       "made it",
       "It belongs to nobody. Nothing was written."},
      {"another user's folder of a close never begun", true,
       [](const fs::path& folder) {
         // No marker is planted here: the folder's owner alone brings the refusal. A folder of
         // this kind that is the user's own is removed as a leftover in the next test.
         fs::create_directory(folder / "YEAR-1990.next");
         own_by_the_other_user(folder / "YEAR-1990.next");
       },
       "YEAR-1990.next is not this user's: remove it, or ask who made it",
       "It belongs to nobody. Nothing was written."},
  };
}

TEST(BesideTheBooksWriters,
     EachWriterRefusesWhatIsNotTheUsersAndWritesNothing) {
  for (const Planted& planted : planted_cases()) {
    SCOPED_TRACE(planted.what);
    if (planted.needs_root && ::geteuid() != 0) continue;
    for (const Writer& writer : kWriters) {
      SCOPED_TRACE(writer.name);
      TempFolder folder;
      PeriodsFolder(folder.path()).write(MasterValues{}, periods_chart());
      planted.plant(folder.path());
      const auto before = everything_in(folder.path());
      PosixStorage storage(folder.path().string());
      ScriptedTerminal terminal;
      // The terminal is built without a script, so ScriptEnded is how a run ends here; what was
      // shown last before it is judged below.
      EXPECT_THROW(run_program(storage, terminal, writer.run), ScriptEnded);
      ASSERT_FALSE(terminal.presented().empty());
      const std::string screen = screen_of(terminal);
      EXPECT_NE(screen.find("** The books were not opened **"),
                std::string::npos)
          << screen;
      EXPECT_NE(screen.find(planted.line), std::string::npos) << screen;
      EXPECT_NE(screen.find(planted.owner), std::string::npos) << screen;
      EXPECT_EQ(everything_in(folder.path()), before);
    }
  }
}

TEST(BesideTheBooksWriters, EachWriterRemovesTheUsersLeftoversOfAnyYear) {
  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    TempFolder folder;
    PeriodsFolder(folder.path()).write(MasterValues{}, periods_chart());
    // Taken before the leftovers are added: equality at the end means that all four went, at the
    // top and inside B, and that no byte of the books went with them.
    const auto books = everything_in(folder.path());
    fs::create_directories(folder / "YEAR-1984.new" / "B");
    write_file(folder / "YEAR-1984.new" / "B" / "TLtran.DAT", bytes_of("x"));
    fs::create_directory(folder / "YEAR-1985.next");
    write_file(folder / "TLACTPW.DAT.new-Ab12Cd", bytes_of("half a master"));
    write_file(folder / "B" / "TALLIX.dat.new-zzzzzz", bytes_of("half"));
    PosixStorage storage(folder.path().string());
    ScriptedTerminal terminal;
    EXPECT_THROW(run_program(storage, terminal, writer.run), ScriptEnded);
    EXPECT_EQ(everything_in(folder.path()), books);
  }
}

TEST(BesideTheBooksWriters, TheCheckNamesWhatItRefusedAndChecksTheBooks) {
  TempFolder folder;
  PeriodsFolder(folder.path()).write(MasterValues{}, periods_chart());
  fs::create_symlink("/dev/zero", folder / "CLOSING");
  fs::create_directory(folder / "YEAR-1985.next");
  StringSink out;
  StringSink err;
  BooksCommandWorld world{
      [&](const std::string& name) -> std::unique_ptr<Storage> {
        return std::make_unique<PosixStorage>((folder.path() / name).string());
      },
      out, err, CalendarDate{1987, 1, 2}};
  EXPECT_EQ(run_books_command({"check"}, world), BooksExit::kProblems);
  // Asked of the storage instead of written out, since the link belongs to whoever runs the test.
  const std::string owner = PosixStorage(folder.path().string())
                                .standing("CLOSING")
                                .value_or(Standing{})
                                .owner;
  // The books keep no record of closed cycles: a line of its own, no
  // problem, says so after the problems.
  EXPECT_EQ(out.text(),
            "CLOSING is a link: remove it, or ask who made it (it belongs to " +
                owner +
                ")\n"
                "Cycles 1 to 2 were never closed by Close the Month: no "
                "year-to-date figures for them\n");
  EXPECT_EQ(err.text(), "");
  // The readers read the books as they are: no close of theirs stands.
  out = StringSink();
  // out is emptied by assignment because world goes on writing to the same sink; a second sink
  // would stay empty.
  EXPECT_EQ(run_books_command({"balance"}, world), BooksExit::kDone);
  EXPECT_NE(out.text().find("TOTALS"), std::string::npos) << out.text();
  // Nothing the check or the reading saw was removed.
  EXPECT_TRUE(fs::is_symlink(folder / "CLOSING"));
  // A writer would have removed this folder as the user's leftover; the check and the balance must
  // leave it.
  EXPECT_TRUE(fs::is_directory(folder / "YEAR-1985.next"));
}

}  // namespace
}  // namespace tallix::testing

/*
 * Tests the command as a whole: its argument errors and exit statuses, how it names books it
 * cannot read, where an export may be written, and which private files the check reports as open.
 * Each test lays out a temporary folder, mostly from small_books(), changes files or modes in it,
 * runs the command in-process and then looks at the exit status, the two texts and the folder
 * itself. Runs within a test share that folder, so what one writes is there for the next, while
 * the texts are those of the latest run. The tests need POSIX modes, links and FIFOs, and a file
 * system that tells upper from lower case.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/files/posix_storage.hpp"
#include "support/figures_books.hpp"
#include "tallix-books/books_command.hpp"

namespace tallix::testing {
namespace {

// tallix-books run in-process on the books of a folder of its own.
struct BooksRun {
  TempFolder folder;
  StringSink out;
  StringSink err;

  BooksExit run(const std::vector<std::string>& words) {
    // Without fresh sinks the texts of earlier runs would pile up, and the exact comparisons below
    // would fail.
    out = StringSink();
    err = StringSink();
    BooksCommandWorld world{
        [this](const std::string& name) -> std::unique_ptr<Storage> {
          // Joining with / keeps an absolute name as it is and puts a relative one under the
          // temporary folder. This is how a test can name /dev/full and still use plain names
          // elsewhere.
          return std::make_unique<PosixStorage>(
              (folder.path() / name).string());
        },
        out, err, CalendarDate{2026, 12, 22},
        [this](const std::string& name) -> std::unique_ptr<Storage> {
          // The second way to open a folder matches names exactly. It serves the file given with
          // -o, which must not land on a file whose name differs only in case.
          return std::make_unique<PosixStorage>((folder.path() / name).string(),
                                                NameMatching::kExact);
        }};
    return run_books_command(words, world);
  }
};

// The smallest books that show a movement: cash opens at 100, one sale adds 25.50, and it closes
// at 125.50. Tests damage a copy of these values before writing them out.
FiguresBooks small_books() {
  FiguresBooks books;
  books.accounts = {{"101", "CASH", "100", ""}, {"2001", "SALES", "", ""}};
  TransactionValues sale;
  sale.description = "SALE";
  sale.amount = "25.5";
  sale.plus_account = "101";
  sale.minus_account = "2001";
  books.journal = {sale};
  return books;
}

TEST(TallixBooks, ExitStatusesAndArgumentErrors) {
  BooksRun books;
  small_books().write_into(books.folder.path());
  // Three folders fail in different ways: one has no master file, one has a master file of no
  // bytes, and one has a good master file that names drive B: with no folder B beside it. Each
  // must get its own explanation.
  std::filesystem::create_directory(books.folder / "empty");
  std::filesystem::create_directory(books.folder / "blank");
  write_file(books.folder / "blank" / "TLACTPW.DAT", {});
  std::filesystem::create_directory(books.folder / "driveless");
  FiguresBooks on_drive_b = small_books();
  on_drive_b.drive = "B:";
  write_file(books.folder / "driveless" / "TLACTPW.DAT",
             bytes_of(on_drive_b.master()));
  struct Case {
    std::vector<std::string> words;
    BooksExit exit;
    const char* out;  // a text the output holds ("" for none asked)
    const char* err;  // a text the errors hold
  };
  // Usage errors come from the words alone, kUnreadable from a folder without usable books, and
  // kProblems from books that were read but lack the account or fail the check. Account numbers
  // are held to their digits: 0101 means 101, while 01010 has five digits and 1e2 is not taken for
  // 100. The last case is refused for its name in lower case, though there is no folder sub.
  const Case cases[] = {
      {{}, BooksExit::kUsage, "", "usage: tallix-books"},
      {{"frobnicate"}, BooksExit::kUsage, "", "unknown command"},
      {{"balance", "--bogus"}, BooksExit::kUsage, "", "unknown option"},
      {{"balance", "--cycle", "13"}, BooksExit::kUsage, "", "--cycle"},
      {{"balance", "--cycle"}, BooksExit::kUsage, "", "--cycle"},
      {{"activity"}, BooksExit::kUsage, "", "account number"},
      // One to four digits with blanks around, nothing else.
      {{"activity", "110x"}, BooksExit::kUsage, "", "\"110x\""},
      {{"activity", "abc"}, BooksExit::kUsage, "", "one to four digits"},
      {{"activity", "01010"}, BooksExit::kUsage, "", "one to four digits"},
      {{"activity", "1e2"}, BooksExit::kUsage, "", "one to four digits"},
      {{"activity", "-101"}, BooksExit::kUsage, "", "one to four digits"},
      {{"activity", "10 1"}, BooksExit::kUsage, "", "one to four digits"},
      {{"activity", " "}, BooksExit::kUsage, "", "one to four digits"},
      {{"activity", "101.0"}, BooksExit::kUsage, "", "one to four digits"},
      {{"activity", " 101 "}, BooksExit::kDone, "Closing balance", ""},
      {{"export"}, BooksExit::kUsage, "", "format"},
      {{"export", "gnucash"}, BooksExit::kUsage, "", "unknown format"},
      {{"export", "beancount", "--currency", "usd"},
       BooksExit::kUsage,
       "",
       "--currency"},
      {{"export", "beancount", "--currency", "E"},
       BooksExit::kUsage,
       "",
       "--currency"},
      {{"-C"}, BooksExit::kUsage, "", "-C"},
      {{"--help"}, BooksExit::kDone, "usage: tallix-books", ""},
      {{"--version"}, BooksExit::kDone, "tallix-books 1.0", ""},
      {{"balance"}, BooksExit::kDone, "TOTALS", ""},
      {{"balance", "--cycle=3", "--csv"},
       BooksExit::kDone,
       "101,1,CASH,ASSET,100.00,25.50,0.00,125.50\r\n",
       ""},
      {{"activity", "0101"}, BooksExit::kDone, "Closing balance", ""},
      {{"activity", "555"}, BooksExit::kProblems, "", "555"},
      {{"check"}, BooksExit::kProblems, "readable by other users", ""},
      {{"export", "csv", "--currency", "EUR"}, BooksExit::kDone, "SALE", ""},
      {{"-C", "empty", "balance"},
       BooksExit::kUnreadable,
       "",
       "empty/TLACTPW.DAT: no books here (no master file)"},
      {{"-C", "blank", "check"},
       BooksExit::kUnreadable,
       "",
       "blank/TLACTPW.DAT: no books here (the master file is empty)"},
      {{"-C", "nowhere", "export", "ledger"},
       BooksExit::kUnreadable,
       "",
       "tallix-books: no such folder: nowhere\n"},
      {{"-C", "driveless", "balance"},
       BooksExit::kUnreadable,
       "",
       "the data drive \"B:\" is missing"},
      {{"export", "csv", "-o", "sub/tltran.dat"},
       BooksExit::kUsage,
       "",
       "a file of the books"},
  };
  for (const Case& c : cases) {
    std::string words;
    for (const std::string& word : c.words) words += word + " ";
    EXPECT_EQ(books.run(c.words), c.exit) << words;
    // Searching for an empty text succeeds at position 0, so a case leaves a stream open by giving
    // "".
    EXPECT_NE(books.out.text().find(c.out), std::string::npos)
        << words << "\n"
        << books.out.text();
    EXPECT_NE(books.err.text().find(c.err), std::string::npos)
        << words << "\n"
        << books.err.text();
  }
  // Nothing of the books was ever created.
  EXPECT_FALSE(std::filesystem::exists(books.folder / "TLajor.DAT"));
  EXPECT_FALSE(std::filesystem::exists(books.folder / "BUDGET.dat"));
  // A command that only reads must not make a missing file by opening it; otherwise the empty
  // folder would seem to hold books from then on.
  EXPECT_FALSE(std::filesystem::exists(books.folder / "empty" / "TLACTPW.DAT"));
}

// Books that cannot be read as a whole, where it is known why: the check
// names every fault and finds problems (1); every other command reads no
// books (66), naming the first fault. Never a wait: a FIFO is not opened.
TEST(TallixBooks, DamagedCountsAndFilesThatAreNoFilesAreNamed) {
  // The first two members go into the master record as text, so a case can store a count that no
  // number type could hold.
  struct Case {
    const char* what;
    std::string account_count;
    std::string transaction_count;
    const char* fifo;  // a file of the books made a FIFO, or none
    std::vector<std::string> check;
    const char* unreadable;  // what the other commands say
  };
  // The check speaks of the master record and lists each damaged count; the other commands speak
  // of the file and stop at the first. In the second case both counts are bad, so the check prints
  // two lines and the others name the account count alone. The blank in " 1" does no harm: that
  // case complains of the transaction count only.
  const Case cases[] = {
      {"a transaction count that is no number",
       " 1",
       "ZZZZZ",
       nullptr,
       {"Master record: transaction count \"ZZZZZ\" is not a number"},
       "TLACTPW.DAT: transaction count \"ZZZZZ\" is not a number"},
      {"every damaged count, in field order",
       "-3",
       "1.5",
       nullptr,
       {"Master record: account count \"-3\" is not a whole number from 0 "
        "to 9999",
        "Master record: transaction count \"1.5\" is not a whole number "
        "from 0 to 9999"},
       "TLACTPW.DAT: account count \"-3\" is not a whole number from 0 to "
       "9999"},
      {"a journal that is a FIFO",
       "",
       "",
       "TLtran.DAT",
       {"TLtran.DAT: a FIFO, not a regular file"},
       "TLtran.DAT: a FIFO, not a regular file"},
      {"a master file that is a FIFO",
       "",
       "",
       "TLACTPW.DAT",
       {"TLACTPW.DAT: a FIFO, not a regular file"},
       "TLACTPW.DAT: a FIFO, not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BooksRun books;
    FiguresBooks damaged = small_books();
    damaged.account_count = c.account_count;
    damaged.transaction_count = c.transaction_count;
    damaged.write_into(books.folder.path());
    if (c.fifo != nullptr) {
      // The regular file has to go first, as mkfifo fails on a name that is taken.
      std::filesystem::remove(books.folder / c.fifo);
      // Nothing ever writes to this FIFO, so a plain open for reading would wait for good. A
      // mistake here shows as a test that hangs, not as one that fails.
      ASSERT_EQ(mkfifo((books.folder / c.fifo).c_str(), 0600), 0);
    }
    EXPECT_EQ(books.run({"check"}), BooksExit::kProblems);
    std::string lines;
    for (const std::string& line : c.check) lines += line + "\n";
    // The whole output is compared: once the books cannot be read as a whole, the check adds no
    // further findings, such as files readable by others.
    EXPECT_EQ(books.out.text(), lines);
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"balance"},
          std::vector<std::string>{"activity", "101"},
          std::vector<std::string>{"export", "csv"}}) {
      EXPECT_EQ(books.run(words), BooksExit::kUnreadable) << words[0];
      EXPECT_TRUE(books.out.text().empty()) << words[0];
      // Each command gives the same sentence, because the fault lies in the books and not in what
      // was asked of them.
      EXPECT_EQ(books.err.text(),
                std::string("tallix-books: ") + c.unreadable + "\n")
          << words[0];
    }
  }
}

TEST(TallixBooks, AnExportThatCannotBeFaithfulIsRefusedOrLeavesThemOut) {
  BooksRun books;
  FiguresBooks damaged = small_books();
  // The second entry is a copy of the first with another date, so the date is the one thing that
  // can be held against it.
  damaged.journal.push_back(damaged.journal[0]);
  damaged.journal[1].date = "hello";
  damaged.write_into(books.folder.path());
  // A refusal comes before the output is made: no file is left that could be mistaken for a full
  // export.
  EXPECT_EQ(books.run({"export", "hledger", "-o", "out.journal"}),
            BooksExit::kRefused);
  EXPECT_FALSE(std::filesystem::exists(books.folder / "out.journal"));
  EXPECT_NE(
      books.err.text().find("Transaction 2: date \"hello\" is not a date"),
      std::string::npos);
  // An old file beside it, readable by all, is replaced whole, owner-only.
  write_file(books.folder / "out.journal.new", bytes_of("old"));
  // The mode is set outright because the one a new file gets depends on the umask. If the export
  // took over this leftover with its mode, the books would end up readable by all.
  chmod((books.folder / "out.journal.new").c_str(), 0644);
  // With --skip-bad the export succeeds, yet the entry left out is still named among the errors,
  // so the user knows that the file is short of one.
  EXPECT_EQ(books.run({"export", "hledger", "--skip-bad", "-o", "out.journal"}),
            BooksExit::kDone);
  EXPECT_TRUE(books.out.text().empty());
  EXPECT_NE(books.err.text().find("Transaction 2"), std::string::npos);
  const std::string journal = [&] {
    const std::vector<std::uint8_t> bytes =
        file_bytes(books.folder / "out.journal");
    return std::string(bytes.begin(), bytes.end());
  }();
  // Exported entries carry their record number in brackets. The bad one leaves no trace, and the
  // good one keeps number 1.
  EXPECT_NE(journal.find("(1) SALE"), std::string::npos);
  EXPECT_EQ(journal.find("(2)"), std::string::npos);
  struct stat status {};
  ASSERT_EQ(stat((books.folder / "out.journal").c_str(), &status), 0);
  // The mask drops the file type that st_mode also holds and leaves the nine permission bits to
  // compare.
  EXPECT_EQ(status.st_mode & 0777, 0600U);
  EXPECT_FALSE(std::filesystem::exists(books.folder / "out.journal.new"));
  // The same books give the same bytes.
  ASSERT_EQ(books.run({"export", "hledger", "--skip-bad"}), BooksExit::kDone);
  // Standard output and the file carry the same bytes, so -o changes where the export goes and
  // nothing in it.
  EXPECT_EQ(books.out.text(), journal);
}

// Takes a file's bytes as characters one for one, so that line ends such as those of the CSV are
// compared as they are on disk.
std::string text_of(const std::filesystem::path& path) {
  const std::vector<std::uint8_t> bytes = file_bytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// -o names the file the user typed, exactly: matching without case is for
// the books' own files. A name of the books' files, in any folder and case,
// or a file of the books reached under another name, is refused and left as
// it was.
TEST(TallixBooks, AnOutputIsThePathTypedAndNeverAFileOfTheBooks) {
  BooksRun books;
  small_books().write_into(books.folder.path());
  // This name differs from the output below in case alone. Matching without case would overwrite
  // the user's own file.
  write_file(books.folder / "Notes.CSV", bytes_of("mine"));
  std::filesystem::create_directory(books.folder / "B");
  ASSERT_EQ(books.run({"export", "csv", "-o", "notes.csv"}), BooksExit::kDone)
      << books.err.text();
  EXPECT_EQ(text_of(books.folder / "Notes.CSV"), "mine");
  EXPECT_TRUE(text_of(books.folder / "notes.csv").starts_with("number,"));
  // Here the name that differs in case is a folder. The export must make a file b beside it rather
  // than fail on B or write into it.
  ASSERT_EQ(books.run({"export", "csv", "-o", "b"}), BooksExit::kDone);
  EXPECT_TRUE(std::filesystem::is_regular_file(books.folder / "b"));
  EXPECT_TRUE(std::filesystem::is_directory(books.folder / "B"));

  write_file(books.folder / "LPT1.PRN", bytes_of("listings"));
  std::filesystem::create_directory(books.folder / "YEAR-2025");
  std::filesystem::create_directory(books.folder / "YEAR-2025" / "sub");
  // A hard link is a second name for the same file on disk, and nothing in the name copy.csv tells
  // of it. It can be found only by comparing the files themselves, and writing into it would
  // overwrite the journal.
  std::filesystem::create_hard_link(books.folder / "TLtran.DAT",
                                    books.folder / "copy.csv");
  std::filesystem::create_hard_link(books.folder / "LPT1.PRN",
                                    books.folder / "print.txt");
  write_file(books.folder / "AUDIT.LOG", bytes_of("every write"));
  std::filesystem::create_hard_link(books.folder / "AUDIT.LOG",
                                    books.folder / "trail.csv");
  // The target of a symbolic link is read from the folder the link is in, so the bare name leads
  // to the master file beside it.
  std::filesystem::create_symlink("TLACTPW.DAT", books.folder / "link.csv");
  // The bytes are taken before the refusals, to show afterwards that none of them touched the
  // journal.
  const std::vector<std::uint8_t> journal =
      file_bytes(books.folder / "TLtran.DAT");
  struct Case {
    const char* output;
    const char* why;
  };
  // Names are refused on sight, in any case and folder, even where no such file exists:
  // import.log, closing and YEAR-2030 are not in this folder. The last four are harmless names
  // that lead to files of the books, and the message says which file was reached.
  const Case cases[] = {
      {"LPT1.PRN", "the name of a file of the books"},
      {"sub/lpt1.prn", "the name of a file of the books"},
      {"import.log", "the name of a file of the books"},
      {"closing", "the name of a file of the books"},
      {"REOPENING", "the name of a file of the books"},
      {"TLGEN.DAT", "the name of a file of the books"},
      {"audit.log", "the name of a file of the books"},
      {"YEAR-2025/x.csv", "inside the folder of a closed year"},
      {"year-2025/sub/x.csv", "inside the folder of a closed year"},
      {"./Year-2030/x.csv", "inside the folder of a closed year"},
      {"copy.csv", "TLtran.DAT of the books under another name"},
      {"print.txt", "LPT1.PRN of the books under another name"},
      {"trail.csv", "AUDIT.LOG of the books under another name"},
      {"link.csv", "TLACTPW.DAT of the books under another name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    EXPECT_EQ(books.run({"export", "csv", "-o", c.output}), BooksExit::kUsage);
    // The path is repeated as the user typed it, with its own case and any leading ./ kept.
    EXPECT_EQ(books.err.text(), std::string("tallix-books: -o ") + c.output +
                                    ": that is " + c.why +
                                    "; nothing written\n");
  }
  EXPECT_EQ(file_bytes(books.folder / "TLtran.DAT"), journal);
  EXPECT_EQ(text_of(books.folder / "LPT1.PRN"), "listings");
  EXPECT_EQ(text_of(books.folder / "AUDIT.LOG"), "every write");
  // The folder stands ready to take a file, so its being empty shows that the refusal, and not a
  // missing folder, kept the export out.
  EXPECT_TRUE(std::filesystem::is_empty(books.folder / "YEAR-2025" / "sub"));
}

// Into EXPORT/, as the reports program exports, only a folder of the
// user's own, and there only a file of the user's: another user may have
// put a FIFO there to be sent the books. Elsewhere -o writes what the user
// named, a FIFO too.
TEST(TallixBooks, AnOutputIntoEXPORTIsOnlyARegularFileOfTheUsersOwn) {
  namespace fs = std::filesystem;
  BooksRun books;
  small_books().write_into(books.folder.path());
  write_file(books.folder / "notes.txt", bytes_of("private"));
  struct Case {
    const char* name;
    // Lays out one arrangement and says whether it could be made. On false the loop passes the
    // case over, as it does where changing an owner is not permitted.
    std::function<bool(const fs::path&)> lay_out;  // false: cannot here
    const char* output;
    const char* why;
  };
  // Each case would accept a write if the command simply opened the path. The second shows that
  // export in lower case counts as EXPORT too, and that the reason leaves out the ./ which the
  // path as typed keeps.
  const Case cases[] = {
      {"a FIFO in EXPORT/",
       [](const fs::path& folder) {
         fs::create_directory(folder / "EXPORT");
         return ::mkfifo((folder / "EXPORT" / "books.ledger").c_str(), 0600) ==
                0;
       },
       "EXPORT/books.ledger", "EXPORT/books.ledger is a FIFO"},
      {"a link in export/",
       [](const fs::path& folder) {
         fs::create_directory(folder / "export");
         // The link leads to a private file of the user's own, so following it would replace that
         // file's text with the export.
         fs::create_symlink(folder / "notes.txt",
                            folder / "export" / "books.ledger");
         return true;
       },
       "./export/books.ledger", "export/books.ledger is a link"},
      {"EXPORT a link",
       [](const fs::path& folder) {
         // The folder behind the link is real and writable, so the link itself is the one ground
         // for refusing.
         fs::create_directory(folder / "elsewhere");
         fs::create_directory_symlink(folder / "elsewhere", folder / "EXPORT");
         return true;
       },
       "EXPORT/books.ledger", "EXPORT is a link, not a folder"},
      {"another user's EXPORT/",
       [](const fs::path& folder) {
         fs::create_directory(folder / "EXPORT");
         // With all permissions granted, a refusal can come only from who owns the folder and not
         // from a write that fails.
         fs::permissions(folder / "EXPORT", fs::perms::all);
         // Giving a folder to another user takes root's rights. Run as an ordinary user, this
         // returns false before chown is tried.
         return ::geteuid() == 0 &&
                ::chown((folder / "EXPORT").c_str(), 65534, 65534) == 0;
       },
       "EXPORT/books.ledger", "EXPORT belongs to another user"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* name : {"EXPORT", "export", "elsewhere"}) {
      // Each case starts without the folders of the one before, whether spelled EXPORT or export.
      // remove_all deletes a link rather than what it leads to, and a missing name is no error.
      fs::remove_all(books.folder / name);
    }
    if (!c.lay_out(books.folder.path())) continue;
    EXPECT_EQ(books.run({"export", "ledger", "-o", c.output}),
              BooksExit::kUsage);
    EXPECT_EQ(books.err.text(), std::string("tallix-books: -o ") + c.output +
                                    ": " + c.why + "; nothing written\n");
  }
  // Holds for all the cases together: the text behind the link is still what it was at the start.
  EXPECT_EQ(file_bytes(books.folder / "notes.txt"), bytes_of("private"));

  // A file of the user's own in a folder of the user's own is written.
  fs::remove_all(books.folder / "EXPORT");
  fs::create_directory(books.folder / "EXPORT");
  // An older export is already there, so the run also shows that a regular file of the user's own
  // may be replaced.
  write_file(books.folder / "EXPORT" / "books.ledger", bytes_of("old"));
  EXPECT_EQ(books.run({"export", "ledger", "-o", "EXPORT/books.ledger"}),
            BooksExit::kDone)
      << books.err.text();
  EXPECT_NE(file_bytes(books.folder / "EXPORT" / "books.ledger"),
            bytes_of("old"));
}

// What else must stay private is a line of the check too: the backup of
// the master file, the printer file, the export folder and its files, and
// the folders of the books, which nobody else may write.
TEST(TallixBooks, TheCheckNamesEveryPrivateFileOrFolderLeftOpen) {
  BooksRun books;
  FiguresBooks on_drive_b = small_books();
  // The master file names drive B:, so the other files are looked for in the folder B. All are
  // written there first, and the master file is then moved up to where the command starts reading.
  on_drive_b.drive = "B:";
  std::filesystem::create_directory(books.folder / "B");
  on_drive_b.write_into(books.folder / "B");
  std::filesystem::rename(books.folder / "B" / "TLACTPW.DAT",
                          books.folder / "TLACTPW.DAT");
  for (const char* name :
       {"TLACTPW.DAT", "B/TALLIX.dat", "B/TALLIX.key", "B/TLtran.DAT"}) {
    // The modes are set by hand, since the umask may have left the new files open to others.
    chmod((books.folder / name).c_str(), 0600);
  }
  // The starting point must pass, or the findings below could not be put down to the files and
  // modes added next.
  ASSERT_EQ(books.run({"check"}), BooksExit::kDone) << books.out.text();

  // The modes differ on purpose: 0644 is readable by others, 0666 writable as well, and 0604 is
  // open to others but not to the group. chart.csv at 0600 is private and must be missing from the
  // findings.
  const struct {
    const char* name;
    mode_t mode;
  } opened[] = {{"TLACTPW.BAK", 0644},
                {"LPT1.PRN", 0666},
                {"EXPORT/books.journal", 0604},
                {"EXPORT/chart.csv", 0600}};
  std::filesystem::create_directory(books.folder / "EXPORT");
  for (const auto& file : opened) {
    write_file(books.folder / file.name, bytes_of("x"));
    // The mode is set after writing, because creating a file cannot be relied on to grant it: the
    // umask takes bits away.
    chmod((books.folder / file.name).c_str(), file.mode);
  }
  // EXPORT may not even be read by others, so 0755 is a fault there. For the books' own folder and
  // the drive folder the finding is about writing.
  chmod((books.folder / "EXPORT").c_str(), 0755);
  chmod((books.folder / "B").c_str(), 0777);
  // The leading 1 is the sticky bit, which keeps users from removing each other's files but not
  // from adding new ones. The folder therefore still counts as writable by others.
  chmod(books.folder.path().c_str(), 01777);
  EXPECT_EQ(books.run({"check"}), BooksExit::kProblems);
  // The exact text fixes the order too: single files first, then EXPORT with what is in it, then
  // the folders. The remark on cycles never closed comes last and has nothing to do with modes.
  EXPECT_EQ(books.out.text(),
            "TLACTPW.BAK: readable by other users (chmod 600)\n"
            "LPT1.PRN: readable and writable by other users (chmod 600)\n"
            "EXPORT/books.journal: readable by other users (chmod 600)\n"
            "EXPORT/: readable by other users (chmod 700)\n"
            "The folder of the books: writable by other users, who could put "
            "files in place of the books' (chmod go-w .)\n"
            "The drive folder B/: writable by other users, who could put "
            "files in place of the books' (chmod go-w B)\n"
            "Cycles 1 to 2 were never closed by Close the Month: no "
            "year-to-date figures for them\n");
  // The folder is closed to other users again once the check has been read.
  chmod(books.folder.path().c_str(), 0700);
}

// The command's own words for a folder or a file it cannot use; the
// statuses are those of the kind of failure.
TEST(TallixBooks, AFolderOrOutputThatCannotBeUsedIsSaidPlainly) {
  BooksRun books;
  small_books().write_into(books.folder.path());
  // A regular file to stand where a folder is expected, once as the folder of the books and once
  // within the path of an output.
  write_file(books.folder / "plain", bytes_of("x"));
  struct Case {
    std::vector<std::string> words;
    BooksExit exit;
    const char* err;
  };
  // Creating and writing fail with different words. A path with a missing or false folder cannot
  // be opened at all, whereas /dev/full opens and then refuses the bytes as a full disk does. The
  // first two cases never reach the books and count as unreadable; the other three have read them
  // and fail on the output.
  const Case cases[] = {
      {{"-C", "plain", "balance"},
       BooksExit::kUnreadable,
       "tallix-books: plain is not a folder\n"},
      {{"-C", "nope", "check"},
       BooksExit::kUnreadable,
       "tallix-books: no such folder: nope\n"},
      {{"export", "csv", "-o", "nonexistent/x.csv"},
       BooksExit::kOutputFailed,
       "tallix-books: cannot create nonexistent/x.csv: No such file or "
       "directory\n"},
      {{"export", "csv", "-o", "plain/x.csv"},
       BooksExit::kOutputFailed,
       "tallix-books: cannot create plain/x.csv: Not a directory\n"},
      {{"export", "csv", "-o", "/dev/full"},
       BooksExit::kOutputFailed,
       "tallix-books: cannot write /dev/full: disk full (No space left on "
       "device)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.back());
    EXPECT_EQ(books.run(c.words), c.exit);
    // The whole message is compared, so a second line or a bare system error in its place would
    // fail.
    EXPECT_EQ(books.err.text(), c.err);
  }
}

}  // namespace
}  // namespace tallix::testing

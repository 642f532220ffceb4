// The audit log over whole programs: a generated year of entries,
// corrections, imports, month-end closes and the year-end close, replayed
// from an empty folder byte for byte; records changed by other means and a
// broken chain named by the check; and a save killed at each of its writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

#include "accounts/account_program.hpp"
#include "book_screens/audited_program.hpp"
#include "books/audit_entry.hpp"
#include "books/audit_log_reader.hpp"
#include "books/audit_trail.hpp"
#include "books/audited_storage.hpp"
#include "books/books_generation.hpp"
#include "books/journal_writer.hpp"
#include "books/transaction_files.hpp"
#include "books/year_end.hpp"
#include "common/files/books_lock.hpp"
#include "common/files/sha256.hpp"
#include "common/records/master_record.hpp"
#include "figures/checks/checked_books.hpp"
#include "figures/listings/text_sink.hpp"
#include "programs/periods_books.hpp"
#include "reports/reports_program.hpp"
#include "support/crash_harness.hpp"
#include "support/forwarding_storage.hpp"
#include "support/program_run.hpp"
#include "support/recording_storage.hpp"
#include "tallix-books/books_command.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

std::string digest(std::span<const std::uint8_t> bytes) {
  return sha256_hex(bytes);
}

std::vector<std::string> lines_of(const std::vector<AuditFinding>& findings,
                                  bool problems) {
  std::vector<std::string> lines;
  for (const AuditFinding& finding : findings) {
    if (finding.problem == problems) lines.push_back(finding.line);
  }
  return lines;
}

const std::vector<TransactionValues> kRecurring = {
    TransactionValues{"Rent", " 1", "500", "01-05-1986", "3010", "101"}};

// The books of a folder, run on by the programs that write them, each
// through the audit log as its main would run it.
class AuditedBooks {
 public:
  explicit AuditedBooks(std::string cycle = "1") {
    MasterValues master;
    master.current_cycle = std::move(cycle);
    PeriodsFolder(folder.path()).write(master, periods_chart(), {}, kRecurring);
  }

  void transactions(const std::string& keys) {
    run_program_with_keys(storage, keys,
                          with_audit_log("transactions", run_transactions));
  }
  void periods(const std::string& keys) {
    run_program_with_keys(storage, keys,
                          with_audit_log("periods", run_periods));
  }
  void accounts(const std::string& keys) {
    run_program_with_keys(storage, keys,
                          with_audit_log("accounts", run_accounts));
  }
  BooksExit books_command(const std::vector<std::string>& words) {
    out = StringSink();
    err = StringSink();
    BooksCommandWorld world{
        [this](const std::string& name) -> std::unique_ptr<Storage> {
          return std::make_unique<PosixStorage>(
              (folder.path() / name).string());
        },
        out,
        err,
        CalendarDate{1986, 3, 7},
        [this](const std::string& name) -> std::unique_ptr<Storage> {
          return std::make_unique<PosixStorage>((folder.path() / name).string(),
                                                NameMatching::kExact);
        },
        "1986-03-07T10:00:00Z",
        [this](const std::string& name) {
          return std::make_unique<BooksLock>((folder.path() / name).string());
        }};
    return run_books_command(words, world);
  }
  BooksExit import(const std::string& csv) {
    write_file(folder / "bank.csv", bytes_of(csv));
    write_file(folder / "bank.rules",
               bytes_of("fields date, description, amount\n"
                        "date-format %m-%d-%Y\n"
                        "account1 101\naccount2 2010\n"));
    return books_command({"import", "bank.csv", "--rules", "bank.rules"});
  }
  std::vector<AuditFinding> findings() {
    return verify_audit_log(storage, digest);
  }
  std::string file(const std::string& name) const {
    const std::vector<std::uint8_t> bytes = file_bytes(folder / name);
    return std::string(bytes.begin(), bytes.end());
  }

  TempFolder folder;
  PosixStorage storage{folder.path().string()};
  StringSink out;
  StringSink err;
};

std::string cycle_keys(int cycle, int n) {
  const std::string c = std::to_string(cycle);
  return "1" + c + "\r" +
         transaction_keys("Sale " + c + "/" + std::to_string(n), "100", "",
                          "101", "2010") +
         transaction_keys("Rent " + c, "40.5", "", "3010", "101") + "\rX";
}

// Every file of the books in a folder, by name.
std::map<std::string, std::vector<std::uint8_t>> books_in(
    const fs::path& folder) {
  std::map<std::string, std::vector<std::uint8_t>> files;
  PosixStorage storage(folder.string());
  for (const std::string& name : book_files("B:", storage)) {
    if (name == kAuditLogName) continue;
    if (fs::exists(folder / name)) files[name] = file_bytes(folder / name);
  }
  return files;
}

std::vector<std::vector<std::uint8_t>> raw_entries(const fs::path& log) {
  PosixStorage storage(log.parent_path().string());
  const std::unique_ptr<StoredFile> file =
      storage.open(log.filename().string(),
                   OpenOptions{Creation::kMustExist, Access::kReadOnly});
  std::vector<std::vector<std::uint8_t>> entries;
  if (file == nullptr) return entries;
  AuditLogReader reader(*file);
  while (std::optional<AuditLogReader::Read> read = reader.next()) {
    entries.push_back(read->raw);
  }
  return entries;
}

AuditEntry first_entry(const fs::path& log) {
  const auto entries = raw_entries(log);
  if (entries.empty()) return {};
  return decode_audit_header(entries.front())->entry;
}

std::string last_entry_hash(const fs::path& log) {
  const auto entries = raw_entries(log);
  return entries.empty() ? std::string() : digest(entries.back());
}

TEST(AuditLogYear, AGeneratedYearReplaysFromAnEmptyFolderByteForByte) {
  AuditedBooks books;
  int number = 1;
  for (int cycle = 1; cycle <= 12; ++cycle) {
    books.transactions(cycle_keys(cycle, number));
    if (cycle % 3 == 0) {
      // A correction of this cycle's first transaction.
      books.transactions("3" + std::to_string(number) +
                         "\rYFixed\r\r\r\r\rY0\rX");
      ASSERT_EQ(books.file("B/TLtran.DAT")
                    .substr(static_cast<std::size_t>(number - 1) * 51, 5),
                "Fixed");
    }
    number += 2;
    if (cycle % 4 == 2) {
      const std::string month = (cycle < 10 ? "0" : "") + std::to_string(cycle);
      ASSERT_EQ(books.import(month + "-15-1986,Bank sale,12.5\n" + month +
                             "-16-1986,Bank fee,-1\n"),
                BooksExit::kDone)
          << books.err.text();
      number += 2;
    }
    if (cycle == 5) books.accounts("1500\r\rSales\r5\r\rX");
    if (cycle == 6) books.accounts("4S\rX");
    if (cycle < 12) books.periods("1YNX");
    ASSERT_EQ(lines_of(books.findings(), true), std::vector<std::string>{})
        << "cycle " << cycle;
  }
  // Transaction 7, the first of cycle 3, was corrected.
  ASSERT_EQ(books.books_command({"history", "7"}), BooksExit::kDone);
  EXPECT_NE(books.out.text().find("Transaction 7: 2 versions"),
            std::string::npos)
      << books.out.text();
  EXPECT_NE(books.out.text().find("Description       \"Sale 3/7\" -> "
                                  "\"Fixed\""),
            std::string::npos)
      << books.out.text();
  books.periods("4\r1500\rYX");
  ASSERT_TRUE(fs::exists(books.folder / "YEAR-1986" / kAuditLogName));
  books.transactions(cycle_keys(1, 1));
  EXPECT_EQ(books.findings().size(), 0U);
  // The new year's log goes on from the last entry of the closed year's.
  EXPECT_EQ(first_entry(books.folder / kAuditLogName).previous,
            last_entry_hash(books.folder / "YEAR-1986" / kAuditLogName));

  TempFolder empty;
  PosixStorage into(empty.path().string());
  ASSERT_TRUE(replay_audit_log(books.storage, into));
  EXPECT_EQ(books_in(empty.path()), books_in(books.folder.path()));

  // The closed year's log, replayed, gives its books as they were closed.
  TempFolder closed;
  PosixStorage archive((books.folder / "YEAR-1986").string());
  PosixStorage closed_into(closed.path().string());
  ASSERT_TRUE(replay_audit_log(archive, closed_into));
  EXPECT_EQ(books_in(closed.path()), books_in(books.folder / "YEAR-1986"));
  EXPECT_EQ(books.books_command({"-C", "YEAR-1986", "check"}), BooksExit::kDone)
      << books.out.text();
}

// Storage that hands a file made in parts on to the folder in its parts,
// noting the longest run of bytes that each file's name was given at once.
class LongestRun final : public ForwardingStorage {
 public:
  explicit LongestRun(Storage& inner) : ForwardingStorage(inner) {}
  void replace(const std::string& name,
               std::span<const std::uint8_t> bytes) override {
    note(name, bytes.size());
    inner().replace(name, bytes);
  }
  void replace_as_made(
      const std::string& name,
      const std::function<void(const PutBytes&)>& make) override {
    inner().replace_as_made(name, [&](const PutBytes& put) {
      make([&](std::span<const std::uint8_t> bytes) {
        note(name, bytes.size());
        put(bytes);
      });
    });
  }
  std::map<std::string, std::size_t> longest;

 private:
  void note(const std::string& name, std::size_t length) {
    longest[name] = std::max(longest[name], length);
  }
};

// The close takes the audit log into the closed year, and adds the entry of
// the closed year's months to that copy, in parts: the log, the largest file
// of the books, is never held whole for it. The copy is the log as it stood
// with that one entry more, and verifies.
TEST(AuditLogYear, TheCloseCopiesTheLogIntoTheClosedYearInParts) {
  AuditedBooks books("12");
  books.transactions(cycle_keys(12, 1));
  std::string csv;
  for (int day = 1; day <= 28; ++day) {
    for (int row = 1; row <= 12; ++row) {
      csv += "12-" + std::string(day < 10 ? "0" : "") + std::to_string(day) +
             "-1986,Bank sale " + std::to_string(row) + "," +
             std::to_string(row) + ".5\n";
    }
  }
  ASSERT_EQ(books.import(csv), BooksExit::kDone) << books.err.text();
  const fs::path live = books.folder / kAuditLogName;
  const std::vector<std::uint8_t> before = file_bytes(live);
  const std::size_t entries_before = raw_entries(live).size();
  constexpr std::size_t kPart = 64 * 1024;
  ASSERT_GT(before.size(), 2 * kPart);

  LongestRun runs(books.storage);
  run_program_with_keys(runs, "4\r1500\rYX",
                        with_audit_log("periods", run_periods));

  const fs::path closed = books.folder / "YEAR-1986" / kAuditLogName;
  ASSERT_TRUE(fs::exists(closed));
  const std::vector<std::uint8_t> copy = file_bytes(closed);
  ASSERT_GT(copy.size(), before.size());
  EXPECT_TRUE(std::equal(before.begin(), before.end(), copy.begin()));
  EXPECT_EQ(raw_entries(closed).size(), entries_before + 1);
  EXPECT_LE(runs.longest[std::string("YEAR-1986.new/") + kAuditLogName], kPart);
  PosixStorage year((books.folder / "YEAR-1986").string());
  EXPECT_EQ(lines_of(verify_audit_log(year, digest), true),
            std::vector<std::string>{});
  EXPECT_EQ(lines_of(books.findings(), true), std::vector<std::string>{});
}

// What tallix-books check says of books changed by hand after their saves.
TEST(AuditLogCheck, ARecordChangedByOtherMeansIsNamedWithBothItsBytes) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> change;
    std::string line;
  };
  const Case cases[] = {
      {"a record edited",
       [](const fs::path& folder) {
         std::vector<std::uint8_t> journal =
             file_bytes(folder / "B" / "TLtran.DAT");
         journal[51] = 'X';
         write_file(folder / "B" / "TLtran.DAT", journal);
       },
       "B/TLtran.DAT record 2 was changed by other means: the log last gave "
       "\"Rent 1              "
       " 1"
       " 40.5      03-07-1986"
       "3010"
       "101 \", "
       "it holds \"Xent 1              "
       " 1"
       " 40.5      03-07-1986"
       "3010"
       "101 \""},
      {"bytes added at the end",
       [](const fs::path& folder) {
         std::vector<std::uint8_t> journal =
             file_bytes(folder / "B" / "TLtran.DAT");
         journal.resize(journal.size() + 51, 0);
         write_file(folder / "B" / "TLtran.DAT", journal);
       },
       "B/TLtran.DAT is 179 bytes long: the log gave it 128"},
      {"the password set by hand",
       [](const fs::path& folder) {
         std::vector<std::uint8_t> master = file_bytes(folder / "TLACTPW.DAT");
         std::copy_n("OPEN!", 5, master.begin() + 30);
         write_file(folder / "TLACTPW.DAT", master);
       },
       "TLACTPW.DAT record 1: its password was changed by other means"},
      {"a file taken away",
       [](const fs::path& folder) { fs::remove(folder / "B" / "TLajor.DAT"); },
       "B/TLajor.DAT is not there: the log gave it 51 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AuditedBooks books;
    books.transactions(cycle_keys(1, 1));
    ASSERT_EQ(books.books_command({"check"}), BooksExit::kDone)
        << books.out.text();
    c.change(books.folder.path());
    EXPECT_EQ(books.books_command({"check"}), BooksExit::kProblems);
    EXPECT_NE(books.out.text().find(c.line + "\n"), std::string::npos)
        << books.out.text();
    // The reports program's check gives the same line on its screen (its
    // first row: a long line goes on below).
    ScriptedTerminal terminal;
    // The password set by hand is asked at sign-on.
    if (books.file("TLACTPW.DAT").substr(30, 5) == "OPEN!") {
      terminal.type("OPEN!");
    }
    terminal.type("3S");
    EXPECT_THROW(run_program(books.storage, terminal, run_reports),
                 ScriptEnded);
    ASSERT_FALSE(terminal.presented().empty());
    const Screen& shown = terminal.presented().back();
    const std::string first_row = shown.row_text(3);
    const std::string shown_line =
        first_row.substr(0, first_row.find_last_not_of(' ') + 1);
    EXPECT_FALSE(shown_line.empty());
    EXPECT_EQ(c.line.substr(0, shown_line.size()), shown_line);
    EXPECT_NE(shown.row_text(4), "No problems found");
  }
}

// The check reads each file of the books once: a file that holds what the
// log gave it becomes the books' own. A save that lengthened a file between
// the log's reading and the books', or a close or reopen that came between,
// leaves the file read again: the books checked are always those on the
// disk.
TEST(AuditLogCheck, EachFileThatHoldsWhatTheLogGaveItIsReadOnce) {
  struct Case {
    const char* name;
    const char* when;  // the open at which something comes between
    int nth;           // the how many-th of those
    std::function<void(AuditedBooks&)> between;
    int journal_readings;
    std::size_t transactions;
  };
  const Case cases[] = {
      {"nothing between", "", 0, [](AuditedBooks&) {}, 1, 2},
      {"a save between", "open TLACTPW.DAT read only", 2,
       [](AuditedBooks& books) { books.transactions(cycle_keys(1, 2)); }, 2, 4},
      {"a close or reopen between", "open TLGEN.DAT read only", 2,
       [](AuditedBooks& books) {
         const fs::path journal = books.folder.path() / "B" / "TLtran.DAT";
         std::vector<std::uint8_t> bytes = file_bytes(journal);
         bytes[0] = 'X';
         write_file(journal, bytes);
         advance_books_generation(books.storage);
       },
       2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AuditedBooks books;
    books.transactions(cycle_keys(1, 1));
    RecordingStorage recording(books.storage);
    int seen = 0;
    recording.before_opening = [&](const std::string& open) {
      if (open == c.when && ++seen == c.nth) c.between(books);
    };
    std::vector<AuditFinding> audit;
    const FiguresReading checked = read_checked_figures(
        recording, BudgetReading::kRead, JournalKept::kPosted, digest, audit);
    ASSERT_TRUE(checked.figures.has_value());
    const std::vector<std::string> opens = recording.log;
    EXPECT_EQ(
        std::count(opens.begin(), opens.end(), "open B/TLtran.DAT read only"),
        c.journal_readings);
    const LoadResult on_disk = load_books(books.storage);
    ASSERT_TRUE(on_disk.books.has_value());
    const RecordList<Transaction>& read = checked.figures->books().transactions;
    const RecordList<Transaction>& there = on_disk.books->transactions;
    ASSERT_EQ(read.size(), c.transactions);
    ASSERT_EQ(there.size(), c.transactions);
    for (std::size_t i = 0; i < read.size(); ++i) {
      EXPECT_EQ(read.record(i), there.record(i)) << "transaction " << i + 1;
    }
  }
}

TEST(AuditLogCheck, AnEntryChangedOrTakenOutBreaksTheChainThere) {
  struct Case {
    const char* name;
    std::function<void(std::vector<std::vector<std::uint8_t>>&)> change;
    std::string line;
  };
  const Case cases[] = {
      {"a byte of an entry changed",
       [](std::vector<std::vector<std::uint8_t>>& entries) {
         // The last byte of its new record.
         entries[1][entries[1].size() - 2] ^= 1;
       },
       "The audit log's chain is broken at entry 3"},
      {"an entry taken out",
       [](std::vector<std::vector<std::uint8_t>>& entries) {
         entries.erase(entries.begin() + 1);
       },
       "The audit log's chain is broken at entry 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AuditedBooks books;
    books.transactions(cycle_keys(1, 1));
    books.transactions(cycle_keys(1, 3));
    std::vector<std::vector<std::uint8_t>> entries =
        raw_entries(books.folder / kAuditLogName);
    ASSERT_GE(entries.size(), 4U);
    c.change(entries);
    std::vector<std::uint8_t> log;
    for (const auto& entry : entries) {
      log.insert(log.end(), entry.begin(), entry.end());
    }
    write_file(books.folder / kAuditLogName, log);
    EXPECT_EQ(books.books_command({"check"}), BooksExit::kProblems);
    EXPECT_NE(books.out.text().find(c.line + " ("), std::string::npos)
        << books.out.text();
  }
}

// The new year's log begins where the closed year's ended: an entry taken
// off the end of the closed year's log, or a new year's log begun afresh,
// is named; the check says nothing when the two follow on.
TEST(AuditLogCheck, ANewYearsLogThatDoesNotContinueTheClosedYearsIsNamed) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& closed_log, const fs::path& live_log)>
        change;
  };
  const Case cases[] = {
      {"the closed year's last entry taken out",
       [](const fs::path& closed_log, const fs::path&) {
         std::vector<std::vector<std::uint8_t>> entries =
             raw_entries(closed_log);
         entries.pop_back();
         std::vector<std::uint8_t> log;
         for (const auto& entry : entries) {
           log.insert(log.end(), entry.begin(), entry.end());
         }
         fs::permissions(closed_log, fs::perms::owner_write,
                         fs::perm_options::add);
         write_file(closed_log, log);
       }},
      {"the new year's log begun afresh",
       [](const fs::path&, const fs::path& live_log) { fs::remove(live_log); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AuditedBooks books("12");
    books.transactions(cycle_keys(12, 1));
    books.periods("4\r1500\rYX");
    ASSERT_TRUE(fs::exists(books.folder / "YEAR-1986" / kAuditLogName));
    books.transactions(cycle_keys(1, 1));
    EXPECT_EQ(books.books_command({"check"}), BooksExit::kDone)
        << books.out.text();
    c.change(books.folder / "YEAR-1986" / kAuditLogName,
             books.folder / kAuditLogName);
    books.transactions(cycle_keys(1, 3));
    EXPECT_EQ(books.books_command({"check"}), BooksExit::kProblems);
    EXPECT_NE(books.out.text().find("The audit log does not continue "
                                    "YEAR-1986/AUDIT.LOG: its first entry "
                                    "follows "),
              std::string::npos)
        << books.out.text();
  }
}

TEST(AuditLogCheck,
     AnEntryCutShortIsASaveThatDidNotHappenAndTheNextSaveMendsIt) {
  AuditedBooks books;
  books.transactions(cycle_keys(1, 1));
  const std::vector<std::uint8_t> whole =
      file_bytes(books.folder / kAuditLogName);
  std::vector<std::uint8_t> torn = whole;
  torn.insert(torn.end(), whole.begin(), whole.begin() + 300);
  write_file(books.folder / kAuditLogName, torn);
  EXPECT_EQ(books.books_command({"check"}), BooksExit::kDone);
  EXPECT_EQ(books.out.text(),
            "The audit log ends in an entry cut short: a save that a stop cut "
            "off, never written to the books\n");
  books.transactions(cycle_keys(1, 3));
  EXPECT_EQ(books.books_command({"check"}), BooksExit::kDone);
  EXPECT_EQ(books.out.text(), "");
  const std::vector<std::uint8_t> mended =
      file_bytes(books.folder / kAuditLogName);
  EXPECT_TRUE(std::equal(whole.begin(), whole.end(), mended.begin()));
}

// A new transaction and a correction killed at each of their writes, the
// log's among them: afterwards every record is what the log last gave it,
// or the entry is a save that did not happen, and nothing is called
// damaged; the next save is logged on as if nothing had been.
TEST(AuditLogCrash, KilledAtAnyWriteOfASaveTheRecordsAndTheLogAgree) {
  const std::string keys =
      "11\r" + transaction_keys("Sale", "12", "", "101", "2010") + "\rX";
  const std::string correction = "31\rYLease\r\r\r\r\rY0\rX";
  for (const std::string& save : {keys, correction}) {
    SCOPED_TRACE(save);
    const auto run = [&save](Storage& storage) {
      run_program_with_keys(storage, save,
                            with_audit_log("transactions", run_transactions));
    };
    const auto prepare = [](AuditedBooks& books) {
      books.transactions(cycle_keys(1, 1));
    };
    int writes = 0;
    {
      AuditedBooks books;
      prepare(books);
      writes = count_writes(books.storage, run);
    }
    // The log's one write, then the records and the count.
    ASSERT_GE(writes, 2);
    for (int nth = 1; nth <= writes; ++nth) {
      for (const KillPoint point : kKillPoints) {
        SCOPED_TRACE(kill_point_trace(nth, point));
        AuditedBooks books;
        prepare(books);
        ASSERT_TRUE(run_killed_at_write(books.storage, nth, point, run).killed);
        EXPECT_EQ(lines_of(books.findings(), true), std::vector<std::string>{});
        const std::vector<std::string> notes =
            lines_of(books.findings(), false);
        for (const std::string& note : notes) {
          EXPECT_TRUE(note.ends_with(": it did not happen")) << note;
        }
        // Killed just after the log's sync: the entry stands, its record
        // never came.
        if (nth == 1 && point == KillPoint::kAfterWrite) {
          EXPECT_FALSE(notes.empty());
        }
        books.transactions(cycle_keys(2, 9));
        EXPECT_EQ(lines_of(books.findings(), true), std::vector<std::string>{});
      }
    }
  }
}

// Counts the syncs of every file and the files replaced whole.
class SyncCounting final : public ForwardingStorage {
 public:
  explicit SyncCounting(Storage& inner) : ForwardingStorage(inner) {}
  std::unique_ptr<StoredFile> open(const std::string& name,
                                   const OpenOptions& options) override {
    std::unique_ptr<StoredFile> file = inner().open(name, options);
    if (file == nullptr) return nullptr;
    return std::make_unique<CountingFile>(std::move(file), syncs);
  }
  void replace(const std::string& name,
               std::span<const std::uint8_t> bytes) override {
    ++syncs;
    inner().replace(name, bytes);
  }
  void replace_owner_only(const std::string& name,
                          std::span<const std::uint8_t> bytes) override {
    ++syncs;
    inner().replace_owner_only(name, bytes);
  }
  int syncs = 0;

 private:
  class CountingFile final : public ForwardingFile {
   public:
    CountingFile(std::unique_ptr<StoredFile> inner, int& syncs)
        : ForwardingFile(std::move(inner)), syncs_(syncs) {}
    void sync() override {
      ++syncs_;
      inner().sync();
    }

   private:
    int& syncs_;
  };
};

// A batch of records is one entry each and one sync of the log: a save
// costs one sync more than it would unlogged, however many records it has.
TEST(AuditLogSyncs, ASaveCostsOneSyncMoreThanWithoutTheLog) {
  const auto save = [](Storage& storage, int records) {
    MasterFile master(storage);
    master.read_to_write();
    TransactionFiles files(storage, master.record().data_drive);
    std::vector<Transaction> batch(
        static_cast<std::size_t>(records),
        Transaction{"Imported", " 1", "5", "01-02-1986", "101", "2010"});
    JournalWriter(files, master).store_batch(batch);
  };
  for (const int records : {1, 40}) {
    SCOPED_TRACE(records);
    int plain = 0;
    {
      AuditedBooks books;
      books.transactions(cycle_keys(1, 1));
      SyncCounting counting(books.storage);
      save(counting, records);
      plain = counting.syncs;
    }
    AuditedBooks books;
    books.transactions(cycle_keys(1, 1));
    SyncCounting counting(books.storage);
    AuditedStorage audited(
        counting, AuditWriter{"import", "me", [] { return "now"; }, digest});
    save(audited, records);
    EXPECT_EQ(counting.syncs, plain + 1);
    EXPECT_EQ(lines_of(books.findings(), true), std::vector<std::string>{});
  }
}

// A save's writes that follow on from each other in one file (a batch of
// records, each written in its blocks, which overlap) reach the file as one
// write; any other order, a gap, a sync or another file's write between
// keeps them apart. Either way the file gets the bytes it would unlogged,
// and the log agrees with it.
TEST(AuditLogWrites, WritesThatFollowOnReachTheFileAsOneWithTheSameBytes) {
  struct Write {
    std::string file;  // "sync" syncs the journal instead
    std::uint64_t offset = 0;
    std::size_t length = 0;
  };
  struct Case {
    std::string name;
    std::vector<Write> writes;
    std::size_t journal_writes;
  };
  const std::string journal = "B/TLtran.DAT";
  const std::string other = "B/TLajor.DAT";
  const std::vector<Case> cases = {
      {"each following on",
       {{journal, 0, 128}, {journal, 128, 128}, {journal, 256, 256}},
       1},
      {"each overlapping the one before",
       {{journal, 0, 256}, {journal, 128, 256}, {journal, 128, 128}},
       1},
      {"past the file's end", {{journal, 5000, 128}, {journal, 5128, 128}}, 1},
      {"one before the other", {{journal, 256, 128}, {journal, 0, 128}}, 2},
      {"a gap between", {{journal, 0, 128}, {journal, 256, 128}}, 2},
      {"a sync between",
       {{journal, 0, 128}, {"sync", 0, 0}, {journal, 128, 128}},
       2},
      {"another file between",
       {{journal, 0, 128}, {other, 0, 128}, {journal, 128, 128}},
       2},
  };
  const auto make = [&](Storage& storage, const Case& each) {
    SaveOfWrites save(storage);
    const std::unique_ptr<StoredFile> journal_file =
        storage.open(journal, OpenOptions{});
    const std::unique_ptr<StoredFile> other_file =
        storage.open(other, OpenOptions{});
    std::uint8_t byte = 'a';
    for (const Write& write : each.writes) {
      if (write.file == "sync") {
        journal_file->sync();
        continue;
      }
      StoredFile& file = write.file == journal ? *journal_file : *other_file;
      file.write_at(write.offset,
                    std::vector<std::uint8_t>(write.length, byte));
      ++byte;
    }
    journal_file->sync();
    other_file->sync();
    save.finish();
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    AuditedBooks plain;
    make(plain.storage, each);
    AuditedBooks books;
    RecordingStorage recording(books.storage);
    {
      AuditedStorage audited(
          recording, AuditWriter{"import", "me", [] { return "now"; }, digest});
      make(audited, each);
    }
    EXPECT_EQ(recording.only("write " + journal).size(), each.journal_writes);
    EXPECT_EQ(books.file(journal), plain.file(journal));
    EXPECT_EQ(books.file(other), plain.file(other));
    EXPECT_EQ(lines_of(books.findings(), true), std::vector<std::string>{});
  }
}

// The writes noted in a log of writes, holds and releases (as a
// RecordingStorage noting ranges gives it) that fall outside every hold to
// write of their file still standing at that moment; the log's own are
// left out, as the books' lock alone keeps it.
std::vector<std::string> writes_outside_their_holds(
    const std::vector<std::string>& log) {
  struct Range {
    std::string file;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
  };
  const auto range_of = [](const std::string& entry, std::size_t skip) {
    std::istringstream words(entry.substr(skip));
    Range range;
    words >> range.file >> range.offset >> range.length;
    return range;
  };
  std::vector<Range> holding;
  std::vector<std::string> outside;
  for (const std::string& entry : log) {
    if (entry.starts_with("hold to write ")) {
      holding.push_back(range_of(entry, 14));
    } else if (entry.starts_with("release ")) {
      const Range released = range_of(entry, 8);
      std::erase_if(holding, [&](const Range& held) {
        return held.file == released.file && held.offset == released.offset &&
               held.length == released.length;
      });
    } else if (entry.starts_with("write ")) {
      const Range written = range_of(entry, 6);
      if (written.file.ends_with(kAuditLogName)) continue;
      const bool inside =
          std::any_of(holding.begin(), holding.end(), [&](const Range& held) {
            return held.file == written.file && held.offset <= written.offset &&
                   written.offset + written.length <= held.offset + held.length;
          });
      if (!inside) outside.push_back(entry);
    }
  }
  return outside;
}

// A record reaches its file inside the hold that keeps readers out, logged
// or not: the audit log holds a save's writes back until the log is synced,
// and the hold goes with them, so that a reader never finds a record of the
// save half written, nor one written while it held the file to read it.
TEST(AuditLogWrites, EachRecordReachesItsFileInsideItsHold) {
  struct Case {
    std::string name;
    std::function<void(Storage&)> save;
  };
  const auto journal_save = [](int records) {
    return [records](Storage& storage) {
      MasterFile master(storage);
      master.read_to_write();
      TransactionFiles files(storage, master.record().data_drive);
      std::vector<Transaction> batch(
          static_cast<std::size_t>(records),
          Transaction{"Imported", " 1", "5", "01-02-1986", "101", "2010"});
      JournalWriter writer(files, master);
      if (records == 1) {
        writer.store(batch.front());
      } else {
        writer.store_batch(batch);
      }
    };
  };
  const std::vector<Case> cases = {
      {"one transaction", journal_save(1)},
      {"a batch across many blocks", journal_save(40)},
  };
  for (const Case& each : cases) {
    for (const bool logged : {false, true}) {
      SCOPED_TRACE(each.name + (logged ? ", logged" : ", not logged"));
      AuditedBooks books;
      books.transactions(cycle_keys(1, 1));
      RecordingStorage recording(books.storage);
      recording.notes_ranges = true;
      if (logged) {
        AuditedStorage audited(
            recording,
            AuditWriter{"import", "me", [] { return "now"; }, digest});
        each.save(audited);
      } else {
        each.save(recording);
      }
      ASSERT_FALSE(recording.only("write B/TLtran.DAT").empty());
      EXPECT_EQ(writes_outside_their_holds(recording.log),
                std::vector<std::string>{});
      if (logged) {
        EXPECT_EQ(lines_of(books.findings(), true), std::vector<std::string>{});
      }
    }
  }
}

// A new log begins with the books as found, written file by file and hashed
// as it goes: the entry encoded whole, the master's password blanked, and
// the next entry names its hash.
TEST(AuditLogFile, ANewLogBeginsWithTheBooksAsFoundWrittenInParts) {
  TempFolder folder;
  MasterValues values;
  values.current_cycle = "1";
  values.password = "SECRT";
  PeriodsFolder(folder.path()).write(values, periods_chart(), {}, kRecurring);
  PosixStorage storage(folder.path().string());
  std::vector<StartFile> found;
  for (const std::string& name : book_files("B:", storage)) {
    if (name == kAuditLogName || !fs::exists(folder / name)) continue;
    std::vector<std::uint8_t> bytes = file_bytes(folder / name);
    if (is_master_file(name)) {
      ASSERT_EQ(std::string(bytes.begin() + 30, bytes.begin() + 35), "SECRT");
      blank_password(bytes);
    }
    found.push_back(StartFile{name, bytes});
  }
  ASSERT_GT(found.size(), 3U);
  {
    AuditedStorage audited(
        storage,
        AuditWriter{"import", "me", [] { return "now"; }, digest,
                    [] { return std::make_unique<HashInPartsOf<Sha256>>(); }});
    MasterFile master(audited);
    master.read_to_write();
    TransactionFiles files(audited, master.record().data_drive);
    JournalWriter(files, master)
        .store(Transaction{"Imported", " 1", "5", "01-02-1986", "101", "2010"});
  }
  const std::vector<std::vector<std::uint8_t>> entries =
      raw_entries(folder / kAuditLogName);
  ASSERT_GE(entries.size(), 2U);
  AuditEntry start = decode_audit_header(entries[0])->entry;
  EXPECT_EQ(start.kind, AuditKind::kStart);
  EXPECT_EQ(start.previous, kNoPreviousEntry);
  start.new_bytes = encode_start_files(found);
  EXPECT_EQ(encode_audit_entry(start), entries[0]);
  EXPECT_EQ(decode_audit_header(entries[1])->entry.previous,
            digest(entries[0]));
}

TEST(AuditLogFile, TheLogIsTheOwnersAloneAndNeverHoldsThePassword) {
  AuditedBooks books;
  {
    AuditedStorage audited(
        books.storage,
        AuditWriter{"setup", "me", [] { return "now"; }, digest});
    MasterFile master(audited);
    master.read();
    master.write_set_up(MasterSetUp{"NEW NAME", "SECRT", "B:", "1"});
  }
  const fs::path log = books.folder / kAuditLogName;
  EXPECT_EQ(fs::status(log).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  const std::string text = books.file(kAuditLogName);
  EXPECT_NE(text.find("NEW NAME"), std::string::npos);
  EXPECT_EQ(text.find("SECRT"), std::string::npos);
  EXPECT_EQ(books.findings().size(), 0U);

  // A replay takes the password from the live master.
  TempFolder empty;
  PosixStorage into(empty.path().string());
  ASSERT_TRUE(replay_audit_log(books.storage, into));
  EXPECT_EQ(file_bytes(empty / "TLACTPW.DAT"),
            file_bytes(books.folder / "TLACTPW.DAT"));
}

TEST(AuditLogFile, ALogThatIsALinkIsNeitherFollowedNorWritten) {
  AuditedBooks books;
  TempFolder elsewhere;
  write_file(elsewhere / "other.log", bytes_of("not yours"));
  fs::create_symlink(elsewhere / "other.log", books.folder / kAuditLogName);
  const std::vector<std::uint8_t> journal =
      file_bytes(books.folder / "B" / "TLtran.DAT");
  // The writer stops as it starts, before anything is written.
  EXPECT_THROW(
      AuditedStorage(books.storage,
                     AuditWriter{"import", "me", [] { return "now"; }, digest}),
      ErrorStop);
  EXPECT_EQ(file_bytes(books.folder / "B" / "TLtran.DAT"), journal);
  EXPECT_EQ(file_bytes(elsewhere / "other.log"), bytes_of("not yours"));
  EXPECT_EQ(books.books_command({"check"}), BooksExit::kProblems);
  EXPECT_NE(books.out.text().find(
                "AUDIT.LOG is a symbolic link: it is not followed\n"),
            std::string::npos);
}

TEST(AuditLogHistory, EveryVersionWithTheFieldsThatChangedOldAndNew) {
  AuditedBooks books;
  books.transactions(cycle_keys(1, 1));
  books.transactions("31\rYLease\r\r\r\r\rY0\rX");
  const std::string who =
      "1986-03-07T00:00:00Z  transactions  " + books.storage.user_name();
  ASSERT_EQ(books.books_command({"history", "1"}), BooksExit::kDone);
  EXPECT_EQ(books.out.text(),
            "Transaction 1: 2 versions\n"
            "1  " +
                who +
                "  entered (record 1)\n"
                "    Description       - -> \"Sale 1/1\"\n"
                "    Cycle             - -> \" 1\"\n"
                "    Amount            - -> \"100\"\n"
                "    Date              - -> \"03-07-1986\"\n"
                "    Plus account      - -> \"101\"\n"
                "    Minus account     - -> \"2010\"\n"
                "2  " +
                who +
                "  changed (record 1)\n"
                "    Description       \"Sale 1/1\" -> \"Lease\"\n");
  ASSERT_EQ(books.books_command({"history", "1", "--csv"}), BooksExit::kDone);
  const std::string csv_who =
      "1986-03-07T00:00:00Z,transactions," + books.storage.user_name();
  EXPECT_TRUE(books.out.text().starts_with(
      "version,time,program,user,change,record,field,old,new\n"
      "1," +
      csv_who + ",entered,1,Description,,Sale 1/1\n"));
  EXPECT_TRUE(books.out.text().ends_with(
      "2," + csv_who + ",changed,1,Description,Sale 1/1,Lease\n"));

  // An account as the log found it when it began.
  ASSERT_EQ(books.books_command({"history", "--account", "0101"}),
            BooksExit::kDone);
  EXPECT_TRUE(books.out.text().starts_with("Account 0101: 1 version\n"))
      << books.out.text();
  EXPECT_NE(books.out.text().find("as found (record 1)\n"
                                  "    Number            - -> \"101\"\n"
                                  "    Name              - -> \"CASH\"\n"),
            std::string::npos);
}

TEST(AuditLogHistory, WhatItCannotListIsSaid) {
  AuditedBooks books;
  const struct {
    std::vector<std::string> words;
    BooksExit exit;
    std::string err;
  } cases[] = {
      {{"history", "1"},
       BooksExit::kUnreadable,
       "tallix-books: .: no audit log (AUDIT.LOG) to read\n"},
      {{"history", "0"},
       BooksExit::kUsage,
       "tallix-books: history needs a transaction number from 1 to 9999, "
       "or --account NUMBER\n"},
      {{"history", "--account", "12345"},
       BooksExit::kUsage,
       "tallix-books: history --account needs an account number of one to "
       "four digits\n"},
      {{"history", "1", "--cycle", "2"},
       BooksExit::kUsage,
       "tallix-books: unknown option \"--cycle\"\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(books.books_command(c.words), c.exit);
    EXPECT_TRUE(books.err.text().starts_with(c.err)) << books.err.text();
  }
  books.transactions(cycle_keys(1, 1));
  EXPECT_EQ(books.books_command({"history", "3"}), BooksExit::kProblems);
  EXPECT_EQ(books.err.text(),
            "tallix-books: Transaction 3 has no version in the audit log\n");
}

// The year-end close killed at each of its writes, the log's among them,
// and finished by the next writer: the new year's books agree with its log
// and the closed year's with its own.
TEST(AuditLogCrash, AYearEndCloseKilledAnywhereLeavesEachYearWithItsLog) {
  const auto prepare = [](AuditedBooks& books) {
    books.transactions(cycle_keys(12, 1));
  };
  const auto close = [](Storage& storage) {
    run_program_with_keys(storage, "4\r1500\rYX",
                          with_audit_log("periods", run_periods));
  };
  int writes = 0;
  {
    AuditedBooks books("12");
    prepare(books);
    writes = count_writes(books.storage, close);
  }
  ASSERT_GT(writes, 10);
  for (int nth = 1; nth <= writes; ++nth) {
    for (const KillPoint point : kKillPoints) {
      SCOPED_TRACE(kill_point_trace(nth, point));
      AuditedBooks books("12");
      prepare(books);
      ASSERT_TRUE(run_killed_at_write(books.storage, nth, point, close).killed);
      if (fs::exists(books.folder / "CLOSING")) {
        ScriptedTerminal terminal;
        terminal.type(" X");
        run_program(books.storage, terminal,
                    with_audit_log("periods", run_periods));
      }
      EXPECT_EQ(lines_of(books.findings(), true), std::vector<std::string>{});
      if (fs::exists(books.folder / "YEAR-1986")) {
        PosixStorage closed((books.folder / "YEAR-1986").string());
        EXPECT_EQ(lines_of(verify_audit_log(closed, digest), true),
                  std::vector<std::string>{});
      }
    }
  }
}

// A year closed by a program from before the log has no log of its own: its
// reopen, run with the log, leaves the new year's log in place, and removes
// the files the new year made that the closed year never held. The log says
// so, and the check and the books agree.
TEST(AuditLogReopen, AYearClosedWithoutALogReopensToBooksThatAgreeWithTheLog) {
  AuditedBooks books("12");
  run_program_with_keys(books.storage, cycle_keys(12, 1), run_transactions);
  run_program_with_keys(books.storage, "4\r1500\rYX", run_periods);
  ASSERT_TRUE(fs::exists(books.folder / "YEAR-1986"));
  ASSERT_FALSE(fs::exists(books.folder / "YEAR-1986" / kAuditLogName));
  std::vector<std::string> made_by_the_new_year;
  for (const auto& [name, bytes] : books_in(books.folder.path())) {
    if (!fs::exists(books.folder / "YEAR-1986" / name)) {
      made_by_the_new_year.push_back(name);
    }
  }
  books.periods("5YX");
  ASSERT_FALSE(fs::exists(books.folder / "YEAR-1986"));
  ASSERT_TRUE(fs::exists(books.folder / kAuditLogName));
  for (const std::string& name : made_by_the_new_year) {
    EXPECT_FALSE(fs::exists(books.folder / name)) << name;
  }
  EXPECT_EQ(lines_of(books.findings(), true), std::vector<std::string>{});
  TempFolder empty;
  PosixStorage into(empty.path().string());
  ASSERT_TRUE(replay_audit_log(books.storage, into));
  EXPECT_EQ(books_in(empty.path()), books_in(books.folder.path()));
  EXPECT_EQ(books.books_command({"check"}), BooksExit::kDone)
      << books.out.text();
}

// The backup of the master file that set-up keeps lies beside the books, as
// the listing does: the log neither follows it nor replays it, so it never
// carries its password into the log, and the check has nothing to say of it.
TEST(AuditLogFile, TheMastersBackupIsNoFileOfTheLog) {
  AuditedBooks books;
  books.transactions(cycle_keys(1, 1));
  const std::size_t entries = raw_entries(books.folder / kAuditLogName).size();
  {
    AuditedStorage audited(
        books.storage,
        AuditWriter{"setup", "me", [] { return "now"; }, digest});
    MasterFile::keep_backup(audited);
  }
  ASSERT_TRUE(fs::exists(books.folder / MasterFile::kBackupName));
  EXPECT_EQ(raw_entries(books.folder / kAuditLogName).size(), entries);
  EXPECT_EQ(lines_of(books.findings(), true), std::vector<std::string>{});
  TempFolder empty;
  PosixStorage into(empty.path().string());
  ASSERT_TRUE(replay_audit_log(books.storage, into));
  EXPECT_FALSE(fs::exists(empty.path() / MasterFile::kBackupName));
}

}  // namespace
}  // namespace tallix::testing

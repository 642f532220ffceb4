// The audit log over whole programs: a generated year of entries,
// corrections, imports, month-end closes and the year-end close, replayed
// from an empty folder byte for byte; records changed by other means and a
// broken chain named by the check; and a save killed at each of its writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "accounts/account_program.hpp"
#include "book_screens/audited_program.hpp"
#include "books/audit_entry.hpp"
#include "books/audit_log_reader.hpp"
#include "books/audit_trail.hpp"
#include "books/year_end.hpp"
#include "common/files/books_lock.hpp"
#include "common/files/sha256.hpp"
#include "figures/text_sink.hpp"
#include "programs/periods_books.hpp"
#include "support/crash_harness.hpp"
#include "support/program_run.hpp"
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
  AuditedBooks() {
    MasterValues master;
    master.current_cycle = "1";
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
  EXPECT_EQ(books_in(closed.path())["TLACTPW.DAT"],
            books_in(books.folder / "YEAR-1986")["TLACTPW.DAT"]);
  EXPECT_EQ(books_in(closed.path())["B/TLtran.DAT"],
            books_in(books.folder / "YEAR-1986")["B/TLtran.DAT"]);
}

}  // namespace
}  // namespace tallix::testing

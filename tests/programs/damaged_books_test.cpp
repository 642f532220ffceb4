// Books damaged on disk (counts that do not match the records, numbers out
// of every range, bytes that are no number at all) end only in a specified
// way: the program goes on, or it stops with one of the error stops.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <tuple>

#include "accounts/account_program.hpp"
#include "common/machine/error_stop.hpp"
#include "e2e/folder_bytes.hpp"
#include "programs/transactions_books.hpp"

namespace tallix::testing {
namespace {

struct DamageCase {
  const char* name;
  MasterValues master;
  std::vector<AccountValues> accounts;
  std::vector<TransactionValues> journal;
  std::string keys;
  // None: the program goes on and waits for the next key.
  std::optional<StopKind> stop;
};

MasterValues with_counts(std::string accounts, std::string transactions) {
  MasterValues master;
  master.account_count = std::move(accounts);
  master.transaction_count = std::move(transactions);
  return master;
}

TEST(DamagedBooks, TransactionsGoOnOrStopWithAnErrorOfTheTable) {
  const TransactionValues rent{"Rent",       " 3",   "500",
                               "03-01-1986", "3010", "101"};
  const std::vector<AccountValues> chart = standard_chart();
  const DamageCase cases[] = {
      {"a count above the records on file shows empty transactions",
       with_counts("6", "20"),
       chart,
       {rent},
       "215\rE4S\r\r\r",
       std::nullopt},
      // A count that is no count would hide records that the next save
      // writes over: the program stops at its start.
      {"a negative count",
       with_counts("6", "-5"),
       chart,
       {rent},
       "4S\r",
       StopKind::kBadRecordNumber},
      {"a count that is no number",
       with_counts("6", "x!"),
       chart,
       {rent},
       "21\r",
       StopKind::kBadRecordNumber},
      {"an account count beyond the record numbers",
       with_counts("1E30", "1"),
       chart,
       {rent},
       "1"
       "3\r"
       "Pay\r1\r\r999\r",
       StopKind::kBadRecordNumber},
      {"an amount beyond the number range stops the report",
       with_counts("6", "1"),
       chart,
       {{"Big", " 3", "1E39", "03-01-1986", "3010", "101"}},
       "4S",
       StopKind::kOverflow},
      {"a stored cycle outside the month table",
       [] {
         MasterValues master = with_counts("6", "0");
         master.current_cycle = "99";
         return master;
       }(),
       chart,
       {},
       "5Pay\r",
       std::nullopt},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFixture fixture;
    Books books(fixture.folder.path());
    books.write(c.master, c.accounts, c.journal);
    fixture.terminal.type(c.keys);
    std::optional<StopKind> stopped;
    try {
      run_transactions(fixture.context);
    } catch (const ScriptEnded&) {
    } catch (const ErrorStop& stop) {
      stopped = stop.kind();
    }
    EXPECT_EQ(stopped, c.stop);
  }
}

// A writer on books whose count is damaged stops after the sign-on, naming
// the master file, before it writes anything: its next record would
// otherwise go over record 1 of the file.
TEST(DamagedBooks, AWriterStopsAtADamagedCountBeforeWritingAnything) {
  const TransactionValues rent{"Rent",       " 3",   "500",
                               "03-01-1986", "3010", "101"};
  using Run = RunResult (*)(ProgramContext&);
  const std::pair<const char*, Run> programs[] = {
      {"accounts", run_accounts}, {"transactions", run_transactions}};
  for (const auto& [program, run] : programs) {
    SCOPED_TRACE(program);
    ProgramFixture fixture;
    Books books(fixture.folder.path());
    MasterValues master = with_counts("6", "");
    master.transaction_count = "ZZZZ";  // after the blank of number text
    master.password = "PW123";
    books.write(master, standard_chart(), {rent});
    const FolderBytes before = folder_bytes(fixture.folder.path());
    // The password, then what would save a new entry at once.
    const std::string after_sign_on =
        "1\r" + transaction_keys("Pay", "1", "", "3010", "101");
    fixture.terminal.type("PW123" + after_sign_on);
    try {
      run(fixture.context);
      ADD_FAILURE() << "no error stop";
    } catch (const ErrorStop& stop) {
      EXPECT_EQ(stop.kind(), StopKind::kBadRecordNumber);
      EXPECT_EQ(stop.detail(),
                "TLACTPW.DAT: transaction count \"ZZZZ\" is not a number");
    }
    // Signed on, and stopped before the menu took a key.
    EXPECT_EQ(fixture.terminal.keys_left(), after_sign_on.size());
    EXPECT_EQ(folder_bytes(fixture.folder.path()), before);
  }
}

// A file of the books that is a FIFO holds no records: opening it would
// wait for a writer for ever. It is the error stop "Bad file name".
TEST(DamagedBooks, AFileOfTheBooksThatIsAFifoIsABadFileName) {
  using Run = RunResult (*)(ProgramContext&);
  const std::tuple<const char*, Run, const char*> programs[] = {
      {"accounts", run_accounts, "TALLIX.dat"},
      {"transactions", run_transactions, "TLtran.DAT"}};
  for (const auto& [program, run, file] : programs) {
    SCOPED_TRACE(program);
    ProgramFixture fixture;
    Books books(fixture.folder.path());
    books.write(with_counts("6", "0"));
    const std::filesystem::path fifo = fixture.folder / "B" / file;
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fixture.terminal.type("X");
    try {
      run(fixture.context);
      ADD_FAILURE() << "no error stop";
    } catch (const ErrorStop& stop) {
      EXPECT_EQ(stop.kind(), StopKind::kBadFileName);
      EXPECT_NE(stop.detail().find(file), std::string::npos) << stop.detail();
    }
  }
}

TEST(DamagedBooks, DamagedIndexRecordNumbersAreTheirErrorStops) {
  const std::pair<const char*, StopKind> cases[] = {
      {"    0", StopKind::kBadRecordNumber},
      {" -3  ", StopKind::kIllegalFunctionCall},
      {"40000", StopKind::kOverflow},
      {"abc  ", StopKind::kBadRecordNumber},
  };
  for (const auto& [record, kind] : cases) {
    SCOPED_TRACE(record);
    ProgramFixture fixture;
    Books books(fixture.folder.path());
    books.write(with_counts("6", "0"));
    // Index record 1 (account 101) points nowhere sensible.
    std::vector<std::uint8_t> index =
        file_bytes(fixture.folder / "B" / "TALLIX.key");
    std::copy(record, record + 5, index.begin() + 5);
    write_file(fixture.folder / "B" / "TALLIX.key", index);
    const std::vector<std::uint8_t> journal_before =
        file_bytes(fixture.folder / "B" / "TLtran.DAT");

    fixture.terminal.type("13\rPay\r1\r\r101\r");
    try {
      run_transactions(fixture.context);
      ADD_FAILURE() << "no error stop";
    } catch (const ErrorStop& stop) {
      EXPECT_EQ(stop.kind(), kind);
    }
    // Nothing of the transaction being typed was written.
    EXPECT_EQ(file_bytes(fixture.folder / "B" / "TLtran.DAT"), journal_before);
    EXPECT_EQ(books.transaction_count(), " 0   ");
  }
}

}  // namespace
}  // namespace tallix::testing

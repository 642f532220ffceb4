// The periods program's standing entries: the auto-journal templates listed,
// changed on the transaction form or removed, each time written anew beside
// the old file and renamed over it, the count last; and killed at each of
// those writes, the old templates or the new ones whole.

#include <gtest/gtest.h>

#include "books/auto_journal_templates.hpp"
#include "common/files/posix_storage.hpp"
#include "common/records/master_record.hpp"
#include "programs/periods_books.hpp"
#include "support/crash_harness.hpp"
#include "support/program_run.hpp"

namespace tallix::testing {
namespace {

MasterValues at_cycle_3() {
  MasterValues master;
  master.current_cycle = "3";
  return master;
}

const std::vector<TransactionValues> kTemplates = {
    {"Rent", " 1", "500", "01-05-1986", "3010", "101"},
    {"Fee", " 1", "7", "01-28-1986", "3010", "101"},
    {"Loan", " 2", "40", "02-15-1986", "1010", "101"}};

// The templates as the programs read them, each as its record's bytes.
std::vector<std::string> templates_read(const std::filesystem::path& folder) {
  PosixStorage storage(folder.string());
  MasterFile master(storage);
  TransactionFiles files(storage, master.read().data_drive);
  std::vector<std::string> records;
  for (const AutoJournalTemplate& t :
       read_auto_journal_templates(files, master.record().auto_journal_count)) {
    records.push_back(transaction_record(
        {t.stored.description, t.stored.cycle, t.stored.amount, t.stored.date,
         t.stored.plus_account, t.stored.minus_account}));
  }
  return records;
}

std::vector<std::string> records_of(
    const std::vector<TransactionValues>& templates) {
  std::vector<std::string> records;
  for (const TransactionValues& t : templates) {
    records.push_back(transaction_record(t));
  }
  return records;
}

class StandingEntries : public ::testing::Test {
 protected:
  void SetUp() override {
    books.write(at_cycle_3(), periods_chart(), {}, kTemplates);
  }
  RunResult run() { return run_periods(fixture.context); }
  void type(std::string_view keys) { fixture.terminal.type(keys); }
  std::string row(int n) const { return fixture.row(n); }

  ProgramFixture fixture;
  PeriodsFolder books{fixture.folder.path()};
};

TEST_F(StandingEntries, AreListedAsThePostingListsThemAndAskedForByNumber) {
  type("7");
  EXPECT_THROW(run(), ScriptEnded);
  EXPECT_NE(row(1).find("Auto-Journal Listing - ACME WIDGETS"),
            std::string::npos);
  EXPECT_EQ(row(5).substr(0, 14), " 1       Rent ");
  EXPECT_EQ(row(8).substr(0, 14), " 2       Fee  ");
  EXPECT_EQ(row(11).substr(0, 14), " 3       Loan ");
  EXPECT_EQ(row(22), "Hit Return to Continue");

  // A number no template has beeps and is asked again; 0 goes back.
  ProgramFixture asked;
  PeriodsFolder(asked.folder.path())
      .write(at_cycle_3(), periods_chart(), {}, kTemplates);
  asked.terminal.type("7\r4\r2.5\r");
  EXPECT_THROW(run_periods(asked.context), ScriptEnded);
  EXPECT_EQ(asked.terminal.beeps(), 2);
  EXPECT_NE(asked.row(10).find("Enter the Entry # (0 to end) - "),
            std::string::npos);

  const std::string before = books.text_of("B/TLajor.DAT");
  type("7\r0\rX");
  ASSERT_TRUE(run().has_value());
  EXPECT_EQ(books.text_of("B/TLajor.DAT"), before);
}

TEST_F(StandingEntries, AnEntryIsChangedInTheTransactionFormsFields) {
  // The form shows the template; the description and amount are typed
  // over, the date and both accounts kept with Enter.
  type("7\r2\r");
  EXPECT_THROW(run(), ScriptEnded);
  EXPECT_EQ(row(4), " Descr: ]Fee                 [      Trans #  2   [");
  EXPECT_EQ(row(8), " + Acct ]3010[   ]RENT            [");
  EXPECT_EQ(row(22), " <C>hange, <R>emove or <K>eep -");

  ProgramFixture changing;
  PeriodsFolder folder(changing.folder.path());
  folder.write(at_cycle_3(), periods_chart(), {}, kTemplates);
  changing.terminal.type("7\r2\rqCBank fee\r9\r\r\r\r\r0\rX");
  ASSERT_TRUE(run_periods(changing.context).has_value());
  EXPECT_EQ(changing.terminal.beeps(), 1);  // q is no answer
  std::vector<TransactionValues> changed = kTemplates;
  changed[1] = {"Bank fee", " 1", "9", "01-28-1986", "3010", "101"};
  EXPECT_EQ(templates_read(changing.folder.path()), records_of(changed));
  EXPECT_EQ(folder.master().substr(5, 5), " 3   ");
  // The file is as a record file writes it: whole blocks.
  EXPECT_EQ(folder.text_of("B/TLajor.DAT").size(), 256U);
}

TEST_F(StandingEntries, AnAccountNotOnFileIsRefusedAsInACorrection) {
  const std::string before = books.text_of("B/TLajor.DAT");
  // 999 is no account: Enter asks again, 1010 is taken.
  type("7\r1\rC\r\r\r999\r\r1010\r\r\r0\rX");
  ASSERT_TRUE(run().has_value());
  std::vector<TransactionValues> changed = kTemplates;
  changed[0].plus_account = "1010";
  EXPECT_EQ(templates_read(fixture.folder.path()), records_of(changed));

  // Esc in the dialogue abandons the change.
  ProgramFixture left;
  PeriodsFolder folder(left.folder.path());
  folder.write(at_cycle_3(), periods_chart(), {}, kTemplates);
  left.terminal.type("7\r1\rC\r\r\r999\r\x1bX");
  ASSERT_TRUE(run_periods(left.context).has_value());
  EXPECT_EQ(folder.text_of("B/TLajor.DAT"), before);
}

TEST_F(StandingEntries, AnEntryIsRemovedAndTheCountFollows) {
  // The question takes the whole row: nothing of the choice it answers
  // stays beside it.
  ProgramFixture asked;
  PeriodsFolder(asked.folder.path())
      .write(at_cycle_3(), periods_chart(), {}, kTemplates);
  asked.terminal.type("7\r1\rR");
  EXPECT_THROW(run_periods(asked.context), ScriptEnded);
  EXPECT_EQ(asked.row(22), " Remove entry 1 (Y/N) -");

  // N keeps it.
  type("7\r1\rRN\r0\rX");
  ASSERT_TRUE(run().has_value());
  EXPECT_EQ(templates_read(fixture.folder.path()), records_of(kTemplates));

  type("7\r1\rRY\r0\rX");
  ASSERT_TRUE(run().has_value());
  EXPECT_EQ(templates_read(fixture.folder.path()),
            records_of({kTemplates[1], kTemplates[2]}));
  EXPECT_EQ(books.master().substr(5, 5), " 2   ");

  // The last one removed: nothing is left to list.
  type("7\r1\rRY\r1\rRY");
  EXPECT_THROW(run(), ScriptEnded);
  EXPECT_NE(row(10).find("** No auto-journal entries **"), std::string::npos);
  EXPECT_EQ(books.master().substr(5, 5), " 0   ");
}

// A record that was never written is no template: it is what a removal
// leaves when its rename is done and its count is not.
TEST_F(StandingEntries, ARecordNeverWrittenIsNoTemplate) {
  MasterValues master = at_cycle_3();
  books.write(master, periods_chart(), {}, kTemplates);
  std::string bytes = books.text_of("B/TLajor.DAT");
  bytes.replace(51, 51, std::string(51, '\0'));
  write_file(fixture.folder.path() / "B" / "TLajor.DAT", bytes_of(bytes));
  EXPECT_EQ(templates_read(fixture.folder.path()),
            records_of({kTemplates[0], kTemplates[2]}));
  // The posting posts the two, listed under their own numbers.
  type("2");
  EXPECT_THROW(run(), ScriptEnded);
  EXPECT_EQ(row(5).substr(0, 14), " 1       Rent ");
  EXPECT_EQ(row(8).substr(0, 14), " 3       Loan ");
}

TEST(StandingEntriesCrash, KilledAtAnyWriteLeavesTheOldTemplatesOrTheNew) {
  std::vector<TransactionValues> changed = kTemplates;
  changed[2] = {"Loan payment", " 2", "40", "02-15-1986", "1010", "101"};
  const struct {
    const char* name;
    std::string keys;
    std::vector<TransactionValues> after;
  } cases[] = {
      {"a change", "7\r3\rCLoan payment\r\r\r\r\r\r0\rX", changed},
      {"the first removed", "7\r1\rRY\r0\rX", {kTemplates[1], kTemplates[2]}},
      {"the last removed", "7\r3\rRY\r0\rX", {kTemplates[0], kTemplates[1]}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto run = [&](Storage& storage) {
      run_program_with_keys(storage, c.keys, run_periods);
    };
    int writes = 0;
    {
      TempFolder folder;
      PeriodsFolder(folder.path())
          .write(at_cycle_3(), periods_chart(), {}, kTemplates);
      PosixStorage storage(folder.path().string());
      writes = count_writes(storage, run);
      EXPECT_EQ(templates_read(folder.path()), records_of(c.after));
    }
    // The new file in place of the old, then (when it changes) the count.
    ASSERT_GE(writes, 1);
    for (int nth = 1; nth <= writes; ++nth) {
      for (const KillPoint point : kKillPoints) {
        SCOPED_TRACE(kill_point_trace(nth, point));
        TempFolder folder;
        PeriodsFolder(folder.path())
            .write(at_cycle_3(), periods_chart(), {}, kTemplates);
        PosixStorage storage(folder.path().string());
        ASSERT_TRUE(run_killed_at_write(storage, nth, point, run).killed);
        const std::vector<std::string> read = templates_read(folder.path());
        EXPECT_TRUE(read == records_of(kTemplates) ||
                    read == records_of(c.after))
            << read.size() << " templates read";
        // No file is left beside the books.
        for (const auto& entry :
             std::filesystem::directory_iterator(folder.path() / "B")) {
          EXPECT_EQ(entry.path().filename().string().find(".new"),
                    std::string::npos)
              << entry.path();
        }
      }
    }
  }
}

}  // namespace
}  // namespace tallix::testing

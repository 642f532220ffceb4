// A batch of new transactions stored through the journal writer: every
// record reaches the disk before the one write of the count, and a stop at
// any write leaves the count as it was until that write is done.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "books/journal_writer.hpp"
#include "common/records/master_record.hpp"
#include "programs/transactions_books.hpp"
#include "support/crash_harness.hpp"
#include "support/forwarding_storage.hpp"

namespace tallix::testing {
namespace {

// Notes each write and each sync, by file name, in the order they happen.
class SyncLogStorage final : public ForwardingStorage {
 public:
  explicit SyncLogStorage(Storage& inner) : ForwardingStorage(inner) {}

  // A null from the inner storage goes back as it is, since a wrapper around it would have no file
  // to forward to. A file that does open is wrapped with a reference to the one log, so writes to
  // different files appear in their true order.
  std::unique_ptr<StoredFile> open(const std::string& name,
                                   const OpenOptions& options) override {
    std::unique_ptr<StoredFile> file = inner().open(name, options);
    if (file == nullptr) return file;
    return std::make_unique<LoggedFile>(std::move(file), name, log);
  }
  void replace(const std::string& name,
               std::span<const std::uint8_t> bytes) override {
    // Noted before the call is passed on, so the log shows the attempt even when the inner storage
    // throws.
    log.push_back("replace " + name);
    inner().replace(name, bytes);
  }
  void replace_owner_only(const std::string& name,
                          std::span<const std::uint8_t> bytes) override {
    log.push_back("replace " + name);
    inner().replace_owner_only(name, bytes);
  }

  // The opened files hold a reference to this list, so the storage must outlive every file opened
  // through it.
  std::vector<std::string> log;

 private:
  class LoggedFile final : public ForwardingFile {
   public:
    LoggedFile(std::unique_ptr<StoredFile> inner, std::string name,
               std::vector<std::string>& log)
        : ForwardingFile(std::move(inner)), name_(std::move(name)), log_(log) {}
    void write_at(std::uint64_t offset,
                  std::span<const std::uint8_t> bytes) override {
      // Only the file name is noted, not the offset or the length. The log therefore proves the
      // number and the order of the writes, and the tests read the contents back from the books.
      log_.push_back("write " + name_);
      inner().write_at(offset, bytes);
    }
    void sync() override {
      log_.push_back("sync " + name_);
      inner().sync();
    }

   private:
    std::string name_;
    std::vector<std::string>& log_;
  };
};

// Four records, to agree with the count of "4" in four_stored(); the batch then starts at record
// 5.
const std::vector<TransactionValues> kStored = {
    {"Opening", " 3", "100", "03-01-1986", "101", "2010"},
    {"Rent", " 3", "500", "03-02-1986", "3010", "101"},
    {"Sales", " 3", "70", "03-03-1986", "101", "2010"},
    {"Petty", " 3", "5", "03-04-1986", "0201", "101"},
};

const std::vector<Transaction> kBatch = {
    {"Import one", " 4", "12.50", "04-01-1986", "101", "2010"},
    {"Import two", " 4", "7", "04-02-1986", "3010", "101"},
    {"Import three", " 4", "1,250.00", "04-03-1986", "0201", "101"},
};

std::string record_of(const Transaction& t) {
  return transaction_record({t.description, t.cycle, t.amount, t.date,
                             t.plus_account, t.minus_account});
}

// The count of copies is 2, unlike both the old count 4 and the new count 7, so a count put in the
// wrong field would show.
MasterValues four_stored() {
  MasterValues master;
  master.account_count = "6";
  master.transaction_count = "4";
  master.auto_journal_count = "2";
  return master;
}

// The master record is read first because the transaction files need its data drive, and the
// writer takes the same master file. Everything goes through the storage passed in, so a caller
// can log each write or stop the run at one.
void store_the_batch(Storage& storage, std::span<const Transaction> batch) {
  MasterFile master(storage);
  master.read();
  TransactionFiles files(storage, master.record().data_drive);
  JournalWriter(files, master).store_batch(batch);
}

TEST(JournalWriterBatch, RecordsSyncedThenTheCountWrittenOnce) {
  TempFolder folder;
  Books books(folder.path());
  books.write(four_stored(), standard_chart(), kStored);
  PosixStorage posix(folder.path().string());
  SyncLogStorage storage(posix);

  store_the_batch(storage, kBatch);

  const std::string journal = "write B/TLtran.DAT";
  // Comparing the whole list checks the order as well as the number of calls. The journal's sync
  // has to stand before the master's write: otherwise a stop of the machine could leave a count of
  // 7 on disk while records 5 to 7 are not there.
  EXPECT_EQ(storage.log, (std::vector<std::string>{
                             journal, journal, journal, "sync B/TLtran.DAT",
                             "write TLACTPW.DAT", "sync TLACTPW.DAT"}));
  EXPECT_EQ(books.transaction_count(), " 7   ");
  // The copies' count is not touched.
  EXPECT_EQ(books.auto_journal_count(), " 2   ");
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(books.journal_record(n),
              transaction_record(kStored[static_cast<std::size_t>(n - 1)]));
  }
  // Record n holds batch entry n - 5, so record 5 is "Import one" and record 7 "Import three".
  for (int n = 5; n <= 7; ++n) {
    EXPECT_EQ(books.journal_record(n),
              record_of(kBatch[static_cast<std::size_t>(n - 5)]));
  }
}

TEST(JournalWriterBatch, AnEmptyBatchWritesNothing) {
  TempFolder folder;
  Books books(folder.path());
  books.write(four_stored(), standard_chart(), kStored);
  const std::string master_before = books.master();
  PosixStorage posix(folder.path().string());
  SyncLogStorage storage(posix);

  store_the_batch(storage, {});

  // The master's bytes alone would not show a rewrite of the same count; the empty log rules out
  // that write and a bare sync too.
  EXPECT_TRUE(storage.log.empty());
  EXPECT_EQ(books.master(), master_before);
}

TEST(JournalWriterBatch, KilledAtAnyWriteCountsOnlyRecordsOnDisk) {
  const auto run = [](Storage& storage) { store_the_batch(storage, kBatch); };
  int writes = 0;
  {
    TempFolder folder;
    Books(folder.path()).write(four_stored(), standard_chart(), kStored);
    PosixStorage storage(folder.path().string());
    // A full run on books of its own finds how many writes there are, so that the loop below can
    // stop at each one in turn.
    writes = count_writes(storage, run);
  }
  // The three records, then the master record.
  ASSERT_EQ(writes, 4);

  for (int nth = 1; nth <= writes; ++nth) {
    for (const KillPoint point : kKillPoints) {
      SCOPED_TRACE(kill_point_trace(nth, point));
      TempFolder folder;
      Books books(folder.path());
      books.write(four_stored(), standard_chart(), kStored);
      PosixStorage storage(folder.path().string());
      // Without this check a run that was never stopped would be judged as if it had been.
      ASSERT_TRUE(run_killed_at_write(storage, nth, point, run).killed);

      // The number of writes that were completed: the nth counts only when the stop comes after
      // it. A stop after write 4 gives 4 and the new count " 7   "; a stop at write 4 but not
      // after it gives 3, so all three records are there while the count is still " 4   ".
      const int done = point == KillPoint::kAfterWrite ? nth : nth - 1;
      EXPECT_EQ(books.transaction_count(), done >= 4 ? " 7   " : " 4   ");
      for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(books.journal_record(n),
                  transaction_record(kStored[static_cast<std::size_t>(n - 1)]));
      }
      // The records written so far are whole; the next is not there yet.
      const int records = std::min(done, 3);
      for (int k = 0; k < records; ++k) {
        EXPECT_EQ(books.journal_record(5 + k),
                  record_of(kBatch[static_cast<std::size_t>(k)]));
      }
      // The place after the last finished record must still read as 51 zero bytes, with no part of
      // a record in it. If write 2 was not completed, done is 1: record 5 holds "Import one" and
      // record 6 must be zeros.
      if (records < 3) {
        EXPECT_EQ(books.journal_record(5 + records), std::string(51, '\0'));
      }
    }
  }
}

}  // namespace
}  // namespace tallix::testing

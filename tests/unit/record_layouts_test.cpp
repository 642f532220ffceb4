// The record layouts stated once: the master record decoded by one function
// for every reader, and the budget and year-to-date records read by the
// account files and by the figures alike.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "books/account_files.hpp"
#include "common/machine/error_stop.hpp"
#include "common/records/master_record.hpp"
#include "figures/model/loaded_books.hpp"
#include "support/figures_books.hpp"
#include "support/memory_storage.hpp"

namespace tallix::testing {
namespace {

// The 69 bytes of a master record: six counts (the cycle the last),
// password, name, drive.
std::string master_bytes(const std::vector<std::string>& counts) {
  std::string record;
  for (const std::string& count : counts) record += padded(count, 5);
  return record + padded("pw", 5) + padded("ACME WIDGETS", 32) + "  ";
}

TEST(RecordLayouts, EachFieldLiesWhereTheRecordSaysAndTheLengthFollows) {
  EXPECT_EQ(kAccountLayout.offset(AccountField::kFlag), 31);
  EXPECT_EQ(kIndexLayout.offset(IndexField::kRecordNumber), 5);
  EXPECT_EQ(kTransactionLayout.offset(TransactionField::kPlusAccount), 43);
  EXPECT_EQ(kMonthAmountsLayout.offset(month_field(12)), 110);
  EXPECT_EQ(kMasterLayout.offset(MasterField::kDataDrive), 67);
  EXPECT_EQ(kTransactionLayout.field_of(
                transaction_record(
                    {"Rent", " 3", "500", "03-01-1986", "3010", "101"}),
                TransactionField::kMinusAccount),
            "101 ");
  EXPECT_EQ(kAccountLayout.field_of("", AccountField::kName), "");
}

TEST(RecordLayouts, TheMasterRecordIsDecodedOnce) {
  const std::string record = master_bytes({" 6", " 2", " 0", " 0", " 41", "3"});
  const MasterRecord decoded = decode_master_record(record);
  EXPECT_EQ(decoded.account_count, 6.0F);
  EXPECT_EQ(decoded.auto_journal_count, 2.0F);
  EXPECT_EQ(decoded.transaction_count, 41.0F);
  EXPECT_EQ(decoded.current_cycle, 3.0F);
  EXPECT_EQ(decoded.password, "pw   ");
  EXPECT_EQ(decoded.company_name, padded("ACME WIDGETS", 32));
  EXPECT_EQ(decoded.data_drive, "  ");
  EXPECT_EQ(count_beyond_range(record), std::nullopt);

  // The master file and the figures read the same record from it.
  MemoryStorage storage;
  storage.put("TLACTPW.DAT", bytes_of(record));
  EXPECT_EQ(MasterFile(storage).read(), decoded);
  const LoadResult loaded = load_books(storage);
  ASSERT_TRUE(loaded.books);
  EXPECT_EQ(loaded.books->master, decoded);
  EXPECT_EQ(loaded.books->files.master.name, "TLACTPW.DAT");
  EXPECT_EQ(loaded.books->files.budgets.name, "BUDGET.dat");
  EXPECT_EQ(loaded.books->files.auto_journal.name, "TLajor.DAT");

  // A short record reads as zero bytes beyond its end.
  const MasterRecord short_one = decode_master_record(" 4   ");
  EXPECT_EQ(short_one.account_count, 4.0F);
  EXPECT_EQ(short_one.data_drive, std::string(2, '\0'));
}

TEST(RecordLayouts, ACountBeyondTheRangeIsNamedOrStops) {
  const std::string record =
      master_bytes({" 6", "9E99", " 0", " 0", " 41", "3"});
  EXPECT_EQ(count_beyond_range(record), "9E99 ");
  try {
    decode_master_record(record);
    FAIL() << "no error stop";
  } catch (const ErrorStop& stop) {
    EXPECT_EQ(stop.kind(), StopKind::kOverflow);
  }
  // The cycle is a count like the others.
  EXPECT_EQ(
      count_beyond_range(master_bytes({" 6", " 0", " 0", " 0", " 41", "9E99"})),
      "9E99 ");
}

// Each record's codec against the bytes the test builders lay out on their
// own: a layout fault shows as a difference here.
TEST(RecordLayouts, EachCodecWritesAndReadsTheBytesOfItsRecord) {
  const Account account{"101", "CASH", "10.00", "T", "0"};
  EXPECT_EQ(encode_record(account),
            account_record("101", "CASH", "10.00", "T"));
  const Account read = decode_record<Account>(encode_record(account));
  EXPECT_EQ(read.name, padded("CASH", 16));
  EXPECT_EQ(read.beginning_balance, padded("10.00", 10));
  EXPECT_TRUE(read.title());

  EXPECT_EQ(encode_record(IndexEntry{"3010", " 7"}),
            index_record("3010", " 7"));
  EXPECT_EQ(decode_record<IndexEntry>(index_record("3010", " 7")).record_number,
            padded(" 7", 5));

  // Every field is cut to its width: a description of 24 loses its last 4.
  const Transaction t{
      "A DESCRIPTION TOO LONG", " 3", "12.50", "03-05-1986", "110", "3010"};
  const std::string bytes = transaction_record(
      {"A DESCRIPTION TOO LO", " 3", "12.50", "03-05-1986", "110", "3010"});
  EXPECT_EQ(encode_record(t), bytes);
  const Transaction back = decode_record<Transaction>(bytes);
  EXPECT_EQ(back.description, "A DESCRIPTION TOO LO");
  EXPECT_EQ(back.minus_account, "3010");
  EXPECT_EQ(RecordCodec<Transaction>::view(bytes).plus_account, "110 ");

  BudgetRecord budget;
  budget.months.fill("0");
  budget.months[11] = "75.50";
  std::string months;
  for (int month = 1; month <= 11; ++month) months += padded("0", 10);
  months += padded("75.50", 10);
  EXPECT_EQ(encode_record(budget), months);
  EXPECT_EQ(decode_record<YearToDateRecord>(months).month(12),
            padded("75.50", 10));
}

TEST(RecordLayouts, AFieldPutIntoAFileKeepsEveryOtherByte) {
  // The beginning balance of account record 2, in a file of one record.
  std::vector<std::uint8_t> file = bytes_of(account_record("101", "CASH"));
  kAccountLayout.put(file, kAccountLayout.record_at(2),
                     AccountField::kBeginningBalance, "-12.5");
  ASSERT_EQ(file.size(), 42U + 31U);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 42),
            account_record("101", "CASH"));
  EXPECT_EQ(std::string(file.begin() + 42, file.end()),
            std::string(21, '\0') + padded("-12.5", 10));

  // The master record's counts, cut to five; the drive read back.
  std::vector<std::uint8_t> master = bytes_of(
      master_bytes({" 6", " 2", " 0", " 0", " 41", "12"}).replace(67, 2, "B:"));
  put_master_field(master, MasterField::kTransactionCount, " 0");
  put_master_field(master, MasterField::kCurrentCycle, "1234567");
  EXPECT_EQ(std::string(master.begin() + 20, master.begin() + 30),
            " 0   12345");
  EXPECT_EQ(master_data_drive(master), "B:");
  master.pop_back();
  EXPECT_EQ(master_data_drive(master), std::nullopt);
}

TEST(RecordLayouts, BudgetAndYearToDateRecordsAreReadByAccountAndFigures) {
  MemoryStorage storage;
  FiguresBooks books;
  books.accounts = {{"101", "CASH", "10.00", " "}, {"3010", "RENT", "0", " "}};
  books.put_into(storage);
  std::string budgets;
  for (int month = 1; month <= 12; ++month) {
    budgets += padded(std::to_string(month * 100), 10);
  }
  budgets += padded("0", 10) + padded("75.50", 10) + std::string(100, ' ');
  storage.put("BUDGET.dat", bytes_of(budgets));

  AccountFiles files(storage, "  ", AccountFiles::Use::kMaintenance);
  const BudgetRecord first = files.read_budget(1);
  EXPECT_EQ(first.month(1), padded("100", 10));
  EXPECT_EQ(first.month(12), padded("1200", 10));
  EXPECT_EQ(files.read_budget(2).month(2), padded("75.50", 10));
  // The year-to-date file was created empty by the opening.
  EXPECT_EQ(files.read_year_to_date(2).month(3), std::string(10, '\0'));

  const LoadResult loaded = load_books(storage);
  ASSERT_TRUE(loaded.books);
  const RecordList<BudgetRecord>& listed = loaded.books->budget_records;
  ASSERT_EQ(listed.size(), 2U);
  EXPECT_EQ(listed[0].month(7), padded("700", 10));
  EXPECT_EQ(listed[1].month(2), padded("75.50", 10));
  const RecordList<YearToDateRecord> year_to_date =
      load_year_to_date(storage, *loaded.books);
  ASSERT_EQ(year_to_date.size(), 2U);
  EXPECT_EQ(year_to_date.on_file(), 0U);
  EXPECT_EQ(year_to_date[1].month(12), std::string(10, '\0'));
}

// A new account's monthly amounts are twelve "0" texts in both files.
TEST(RecordLayouts, ANewAccountHasTwelveZeroMonthsInBothFiles) {
  MemoryStorage storage;
  MasterFile master(storage);
  AccountFiles files(storage, "  ", AccountFiles::Use::kMaintenance);
  ASSERT_TRUE(files.append_account(master, 0, "101", "CASH", "10", " "));
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(files.read_budget(1).month(month), padded("0", 10));
    EXPECT_EQ(files.read_year_to_date(1).month(month), padded("0", 10));
  }
}

}  // namespace
}  // namespace tallix::testing

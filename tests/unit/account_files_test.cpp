/*
 * Checks the account files byte by byte: look-up through the index, append, rewrite, sort, and the
 * number ranges that give an account its type. Most tests lay out raw records in a temporary
 * folder, run one operation of AccountFiles on them and compare whole files afterwards. Prepared
 * files end where their last record ends, while written ones are filled up to whole blocks, so a
 * comparison also shows whether a file was written at all.
 */
#include "books/account_files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/machine/error_stop.hpp"
#include "common/machine/number_text.hpp"
#include "common/records/master_record.hpp"
#include "support/program_fixture.hpp"
#include "support/record_bytes.hpp"
#include "support/recording_storage.hpp"
#include "support/text.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

// The master record as set-up leaves it, with the account count given.
std::string master_record(std::string_view account_count) {
  // The count fills the first five bytes, which is where the append tests look for it; the whole
  // record is 69 bytes.
  return padded(account_count, 5) + " 0    0    0    0   3    " + "     " +
         padded("ACME", 32) + "  ";
}

// Whole 128-byte blocks, as the record files write them.
std::string in_blocks(std::string records) {
  // Rounds up to the next multiple of 128 and fills with zero bytes: 20 bytes become 128 and 240
  // become 256, while 0 and 128 stay as they are.
  records.resize((records.size() + 127) / 128 * 128, '\0');
  return records;
}

class AccountFilesTest : public ::testing::Test {
 protected:
  void prepare(const std::string& name,
               const std::vector<std::string>& records) const {
    // Joined without filling up the last block. A test that expects a file to be left alone
    // compares it with these bare bytes, not with in_blocks.
    std::string bytes;
    for (const std::string& record : records) {
      bytes += record;
    }
    write_file(folder / name, bytes_of(bytes));
  }
  std::string bytes(const std::string& name) const {
    const std::vector<std::uint8_t> contents = file_bytes(folder / name);
    return {contents.begin(), contents.end()};
  }
  AccountFiles open(AccountFiles::Use use = AccountFiles::Use::kMaintenance) {
    // A blank drive puts the files in the folder itself; "B:" puts them in its subfolder B.
    return AccountFiles(storage, "  ", use);
  }

  // Must be declared before storage, whose initializer reads the folder's path; members are set up
  // in the order of their declaration.
  TempFolder folder;
  PosixStorage storage{folder.path().string()};
};

// Index position i does not point to record i, so a look-up that read the
// wrong record would show it.
TEST_F(AccountFilesTest, LookUpComparesValuesAndFindsTheFirstInTheIndex) {
  // The value counts, not the text: "0012" and "12ab" are both 12, so a look-up of 12 must end at
  // position 1, and "3 9" is 39. Each entry is the account number and then its record number in
  // TALLIX.dat, so position 1 leads to record 3.
  prepare("TALLIX.key",
          {index_record("0012", " 3"), index_record(" 7", " 1"),
           index_record("7", " 2"), index_record("  40", " 6"),
           index_record("12ab", " 5"), index_record("3 9", " 4")});
  prepare("TALLIX.dat",
          {account_record("7", "seven, first"), account_record("7", "seven"),
           account_record("0012", "twelve, first"),
           account_record("3 9", "thirty-nine"), account_record("12ab", "12ab"),
           account_record("  40", "forty")});
  AccountFiles files = open();

  struct Case {
    float value;
    float account_count;
    int index_position;  // 0: not found
    int record_number;
    std::string name;
  };
  const Case cases[] = {
      {12, 6, 1, 3, "twelve, first"},
      {7, 6, 2, 1, "seven, first"},
      {40, 6, 4, 6, "forty"},
      {39, 6, 6, 4, "thirty-nine"},
      {5, 6, 0, 0, ""},
      // Records beyond the count are never read.
      {39, 5, 0, 0, ""},
      {12, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.value << " of " << c.account_count);
    const std::optional<FoundAccount> found =
        files.find_account(c.value, c.account_count);
    if (c.index_position == 0) {
      EXPECT_FALSE(found.has_value());
      continue;
    }
    // An ASSERT, since the lines below read through the optional.
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->index_position, c.index_position);
    EXPECT_EQ(found->record_number, c.record_number);
    EXPECT_EQ(found->account.name, padded(c.name, 16));
  }
}

TEST_F(AccountFilesTest, OpensTheFourFilesInTheirOrderOrOnlyTwoForLookUps) {
  RecordingStorage logging(storage);
  AccountFiles maintenance(logging, "  ", AccountFiles::Use::kMaintenance);
  EXPECT_EQ(logging.log,
            (std::vector<std::string>{"open TALLIX.dat", "open BUDGET.dat",
                                      "open YTDAMT.dat", "open TALLIX.key"}));

  // A fresh folder, so that nothing the maintenance open did can affect the checks that the budget
  // and year-to-date files do not exist.
  const TempFolder other;
  PosixStorage other_storage(other.path().string());
  const std::string key = index_record(" 7", " 1");
  write_file(other / "TALLIX.key", bytes_of(key));
  write_file(other / "TALLIX.dat", bytes_of(account_record(" 7", "Cash")));
  AccountFiles look_up(other_storage, "  ", AccountFiles::Use::kLookUpOnly);
  EXPECT_TRUE(look_up.find_account(7, 1).has_value());
  EXPECT_FALSE(fs::exists(other / "BUDGET.dat"));
  EXPECT_FALSE(fs::exists(other / "YTDAMT.dat"));
}

TEST_F(AccountFilesTest, AppendWritesEveryFileInItsOrderAndTheCount) {
  prepare("TLACTPW.DAT", {master_record(" 0")});
  fs::create_directory(folder / "B");
  RecordingStorage logging(storage);
  // Opened through the same recording storage, so that the write of the count appears in one log
  // with the account files' writes.
  MasterFile master(logging);
  float account_count = master.read().account_count;
  AccountFiles files(logging, "B:", AccountFiles::Use::kMaintenance);
  // Drops the entries of the opens; the files opened before go on writing to this same log.
  logging.log.clear();

  const std::optional<float> first = files.append_account(
      master, account_count, "0100", "Cash", "1500.00", "");
  ASSERT_EQ(first, 1.0F);
  // The count goes last: it is what makes the new records part of the books.
  EXPECT_EQ(logging.log, (std::vector<std::string>{
                             "write B/TALLIX.dat", "write B/TALLIX.key",
                             "write B/BUDGET.dat", "write B/YTDAMT.dat",
                             "write TLACTPW.DAT"}));
  // The caller carries the count: each append takes the current one and returns the new one.
  account_count = *first;
  EXPECT_EQ(files.append_account(master, account_count, "12",
                                 "Bank of the West", "-3", "T"),
            2.0F);

  // Twelve fields of ten bytes, 120 for each account.
  std::string zero_months;
  for (int month = 1; month <= 12; ++month) {
    zero_months += padded("0", 10);
  }
  // Each record is 42 bytes: number 5, name 16, balance 10, flag 1 and a last field of 10 that
  // starts as "0". The 16 letters of "Bank of the West" fill the name, so the balance follows with
  // no blank between.
  EXPECT_EQ(
      bytes("B/TALLIX.dat"),
      in_blocks("0100 Cash            1500.00    0         " +
                std::string("12   Bank of the West-3        T0         ")));
  // The account number stays as typed, "0100", while the record number is written as number text
  // with a leading blank.
  EXPECT_EQ(bytes("B/TALLIX.key"), in_blocks("0100  1   12    2   "));
  EXPECT_EQ(bytes("B/BUDGET.dat"), in_blocks(zero_months + zero_months));
  EXPECT_EQ(bytes("B/YTDAMT.dat"), in_blocks(zero_months + zero_months));
  EXPECT_EQ(bytes("TLACTPW.DAT"), in_blocks(master_record(" 2")));
  EXPECT_FALSE(fs::exists(folder / "TALLIX.dat"));
}

TEST_F(AccountFilesTest, AppendRefusesAnAccountBeyond4000AndWritesNothing) {
  prepare("TLACTPW.DAT", {master_record(" 4000")});
  MasterFile master(storage);
  AccountFiles files = open();
  EXPECT_EQ(files.append_account(master, 4000, "1", "One too many", "", ""),
            std::nullopt);
  // Still the 69 bare bytes, so the master file was not rewritten either.
  EXPECT_EQ(bytes("TLACTPW.DAT"), master_record(" 4000"));
  for (const char* name :
       {"TALLIX.dat", "TALLIX.key", "BUDGET.dat", "YTDAMT.dat"}) {
    EXPECT_EQ(bytes(name), "") << name;
  }

  // The 4000th itself still goes in.
  EXPECT_EQ(files.append_account(master, 3999, "4000", "Last", "", ""),
            4000.0F);
  // Entry 4000 starts at byte 3999 * 10 = 39990. Its record number " 4000" takes all five bytes of
  // its field.
  EXPECT_EQ(bytes("TALLIX.key").substr(3999 * 10, 10), "4000  4000");
  EXPECT_EQ(bytes("TLACTPW.DAT").substr(0, 5), " 4000");
}

TEST_F(AccountFilesTest, RewriteReplacesOnlyTheEntriesThatWereTyped) {
  struct Case {
    std::string name;
    std::string balance;
    std::string flag;
    std::string expected;
  };
  // An empty entry keeps the old value, while a single blank is an entry of its own and clears the
  // flag "T".
  const Case cases[] = {
      {"", "", "", account_record("0012", "Petty cash", "250.00", "T")},
      {"Cash", "", "", account_record("0012", "Cash", "250.00", "T")},
      {"", "", "D", account_record("0012", "Petty cash", "250.00", "D")},
      {"", "", " ", account_record("0012", "Petty cash", "250.00", " ")},
      {"Office cash box!", "-17", "d",
       account_record("0012", "Office cash box!", "-17", "d")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + "|" + c.balance + "|" + c.flag);
    // A neighbour in front of the rewritten record, to show that a write at a wrong offset would
    // damage it.
    const std::string first = account_record("1", "First");
    const std::string index =
        index_record("1", " 1") + index_record("12", " 2");
    prepare("TALLIX.dat",
            {first, account_record("0012", "Petty cash", "250.00", "T")});
    prepare("TALLIX.key", {index});
    AccountFiles files = open();
    const std::optional<FoundAccount> found = files.find_account(12, 2);
    ASSERT_TRUE(found.has_value());
    files.rewrite_account(*found, c.name, c.balance, c.flag);
    // The number keeps its text "0012" although the index says "12". The accounts file has grown
    // to a whole block; the index keeps its bare 20 bytes, as a rewrite does not write it.
    EXPECT_EQ(bytes("TALLIX.dat"), in_blocks(first + c.expected));
    EXPECT_EQ(bytes("TALLIX.key"), index);
  }
}

TEST_F(AccountFilesTest, SortIsStableAndRewritesEveryEntryAsNumberText) {
  struct Case {
    std::string what;
    std::vector<std::string> index;
    float account_count;
    std::string expected;
  };
  // In the last case the three entries worth 12 keep records 2, 3 and 5 in that order. Entry 7
  // lies past the count of 6, so "0001" stays last and keeps its zeros, though it is the smallest.
  const Case cases[] = {
      {"no accounts", {}, 0, ""},
      {"one account, moved nowhere",
       {index_record("0042", "1")},
       1,
       in_blocks(index_record(" 42", " 1"))},
      {"equal numbers keep their order; the entry past the count stays",
       {index_record("0300", " 1"), index_record("12", " 2"),
        index_record(" 12", " 3"), index_record("0005", " 4"),
        index_record("12x", " 5"), index_record("  7", " 6"),
        index_record("0001", " 7")},
       6,
       in_blocks(index_record(" 5", " 4") + index_record(" 7", " 6") +
                 index_record(" 12", " 2") + index_record(" 12", " 3") +
                 index_record(" 12", " 5") + index_record(" 300", " 1") +
                 index_record("0001", " 7"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare("TALLIX.key", c.index);
    const std::string accounts = account_record("0300", "untouched");
    prepare("TALLIX.dat", {accounts});
    AccountFiles files = open();
    files.sort_index(c.account_count);
    EXPECT_EQ(bytes("TALLIX.key"), c.expected);
    EXPECT_EQ(bytes("TALLIX.dat"), accounts);
  }
}

// The sort must leave the order the exchange of neighbours gives, with
// many equal numbers and numbers typed in different ways.
TEST_F(AccountFilesTest, SortLeavesTheOrderOfTheExchangeOfNeighbours) {
  const char* const numbers[] = {"7",  "0007", " 7", "12", "3",    "1e1",
                                 "10", "-0",   "0",  "x",  "4000", "2.5"};
  // A fixed seed gives the same rounds in each run, so a failing round can be repeated.
  std::mt19937 engine(12);
  for (int round = 0; round < 30; ++round) {
    const int n = static_cast<int>(engine() % 300) + 1;
    std::vector<std::string> index;
    std::vector<std::pair<float, int>> exchanged;
    for (int i = 1; i <= n; ++i) {
      const char* number = numbers[engine() % std::size(numbers)];
      // The record number is the entry's first position, so it tells equal account numbers apart
      // and shows when two of them changed places.
      index.push_back(index_record(number, std::to_string(i)));
      exchanged.emplace_back(numeric_value(number), i);
    }
    // Moves each entry forward past larger neighbours. The strict comparison never swaps equal
    // numbers, so they keep their first order; "-0" and "0" count as equal here.
    for (std::size_t j = 1; j < exchanged.size(); ++j) {
      for (std::size_t i = j;
           i > 0 && exchanged[i].first < exchanged[i - 1].first; --i) {
        std::swap(exchanged[i], exchanged[i - 1]);
      }
    }
    std::string expected;
    for (const auto& [number, record] : exchanged) {
      expected += index_record(number_text(number),
                               number_text(static_cast<float>(record)));
    }
    prepare("TALLIX.key", index);
    AccountFiles files = open();
    files.sort_index(static_cast<float>(n));
    ASSERT_EQ(bytes("TALLIX.key"), in_blocks(expected)) << "round " << round;
  }
}

TEST_F(AccountFilesTest, SortOfADamagedIndexStopsBeforeWritingAnything) {
  // The first three have a record number that is too large, zero or negative. In the last the
  // record number is good and the account number itself is too large.
  const std::pair<std::string, StopKind> cases[] = {
      {index_record("40000", "40000"), StopKind::kOverflow},
      {index_record("12", "0"), StopKind::kBadRecordNumber},
      {index_record("12", " -2"), StopKind::kIllegalFunctionCall},
      {index_record("1E30", " 2"), StopKind::kOverflow},
  };
  for (const auto& [damaged, kind] : cases) {
    SCOPED_TRACE(damaged);
    // The damaged entry comes second, after a good one, so a sort that wrote entries as it read
    // them would already have changed the file.
    const std::string index = index_record("300", " 1") + damaged;
    prepare("TALLIX.key", {index});
    AccountFiles files = open();
    try {
      files.sort_index(2);
      // Reached when the sort returns normally; without it a missing error stop would pass
      // unnoticed.
      ADD_FAILURE() << "no error stop";
    } catch (const ErrorStop& stop) {
      EXPECT_EQ(stop.kind(), kind);
    }
    EXPECT_EQ(bytes("TALLIX.key"), index);
  }
}

TEST(AccountType, FollowsTheNumberRanges) {
  // Fractions belong to the range below them: 1000.5 is still an asset and 4000.5 still an
  // expense, so a range ends just before the next one's first whole number. Zero, negatives and
  // 4001 have no type.
  const std::pair<float, std::string_view> cases[] = {
      {-5, ""},
      {0, ""},
      {0.5F, "ASSET"},
      {1, "ASSET"},
      {1000, "ASSET"},
      {1000.5F, "ASSET"},
      {1001, "LIABILITY"},
      {2000, "LIABILITY"},
      {2001, "INCOME"},
      {3000, "INCOME"},
      {3001, "EXPENSE"},
      {4000.5F, "EXPENSE"},
      {4001, ""},
  };
  for (const auto& [number, type] : cases) {
    EXPECT_EQ(account_type(number), type) << number;
  }
}

TEST(IndexLength, IsTheWholePartOfTheCountAndNeverOverflows) {
  EXPECT_EQ(index_length(0), 0);
  // A negative count gives 0, so a loop from 1 to the length does not run.
  EXPECT_EQ(index_length(-3), 0);
  EXPECT_EQ(index_length(2.5F), 2);
  EXPECT_EQ(index_length(4000), 4000);
  // Past the highest record number: the read of record 32768 stops there.
  EXPECT_EQ(index_length(1e30F), 32768);
  // The same limit at which an append is refused: 4000 accounts are full, 3999 leave room for one.
  EXPECT_TRUE(chart_is_full(4000));
  EXPECT_FALSE(chart_is_full(3999));
}

}  // namespace
}  // namespace tallix::testing

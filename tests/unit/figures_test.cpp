/*
 * Tests the figures worked out from the books: exact amounts, figures fitted to a column, dates,
 * trial balances, account activity and the lines of the book check. A test describes its books as
 * a FiguresBooks, and figures_of writes them to a storage, loads them again and builds the Figures
 * from the result. mixed_books serves the tests of balances and activity, while damaged_cases
 * pairs damaged books with the exact lines check_books must give. The last test calls load_books
 * on a storage it fills step by step, to see which answer comes back and that no file appears.
 */
#include "figures/model/figures.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "figures/checks/book_check.hpp"
#include "figures/listings/figure_column.hpp"
#include "figures/model/amount.hpp"
#include "figures/model/calendar_date.hpp"
#include "support/figures_books.hpp"

namespace tallix::testing {
namespace {

// The books go through their files and not straight into the model, so the padding and reading of
// the records take part in each test that uses this.
Figures figures_of(const FiguresBooks& books) {
  MemoryStorage storage;
  books.put_into(storage);
  LoadResult loaded = load_books(storage);
  EXPECT_TRUE(loaded.books.has_value());
  return Figures(std::move(*loaded.books));
}

// A transaction with its amount as text, so that a test can also give one that is no plain
// decimal, such as "1,250.00". Date and cycle keep the values TransactionValues starts with; tests
// that need others set them on the journal entry afterwards.
TransactionValues posting(std::string amount, std::string plus,
                          std::string minus, std::string description = "X") {
  TransactionValues t;
  t.description = std::move(description);
  t.amount = std::move(amount);
  t.plus_account = std::move(plus);
  t.minus_account = std::move(minus);
  return t;
}

TEST(Amounts, PlainDecimalsReadExactlyAndShowInThePlacesAsked) {
  struct Case {
    const char* text;
    const char* shown;  // in 3 places; nullptr: not plain
  };
  // Blanks around a number are accepted, a blank inside it is not: " -15.00 " reads and "12 3"
  // does not. Empty text reads as zero, but a sign alone is refused, as are a thousands comma and
  // an exponent.
  const Case cases[] = {
      {"1250", "1250.000"},  {" -15.00 ", "-15.000"}, {"0.1", "0.100"},
      {"12.345", "12.345"},  {"", "0.000"},           {"+.5", "0.500"},
      {"1,250.00", nullptr}, {"1E3", nullptr},        {"abc", nullptr},
      {"1.2.3", nullptr},    {"-", nullptr},          {"12 3", nullptr}};
  for (const Case& c : cases) {
    const auto read = Amount::read_plain(c.text);
    if (c.shown == nullptr) {
      EXPECT_FALSE(read) << c.text;
    } else {
      ASSERT_TRUE(read) << c.text;
      EXPECT_EQ(read->value.text(3), c.shown) << c.text;
    }
  }
  // Ten thousand tenths add up to exactly a thousand.
  Amount sum;
  // A tenth has no exact binary fraction, so a sum kept in floating point would drift over this
  // many additions.
  for (int i = 0; i < 10000; ++i) sum += Amount::read_plain("0.1")->value;
  EXPECT_EQ(sum.text(2), "1000.00");
  // Fewer places than the value has means rounding: -0.004 becomes zero and loses its sign, and
  // the half in 0.005 goes up to 0.01.
  EXPECT_EQ(Amount::read_plain("-0.004")->value.text(2), "0.00");
  EXPECT_EQ(Amount::read_plain("0.005")->value.text(2), "0.01");
}

TEST(FigureColumns, AFigureTooWideShowsAsTheOverflowMarkOnTheScreenOnly) {
  struct Case {
    const char* figure;
    int width;
    FigureRoom room;
    const char* shown;
  };
  // The sign and the point take up room too. Minus, 13 digits, point and 2 digits make 17
  // characters and fit; one digit more makes 18 and gives the mark, unless the whole figure is
  // asked for. The mark fills the column exactly, so a width of 0 gives empty text.
  const Case cases[] = {
      {"-1234567890123.45", 17, FigureRoom::kScreenColumns,
       "-1234567890123.45"},
      {"12345678901234.56", 17, FigureRoom::kScreenColumns,
       "12345678901234.56"},
      {"-12345678901234.56", 17, FigureRoom::kScreenColumns,
       "*****************"},
      {"-12345678901234.56", 17, FigureRoom::kWhole, "-12345678901234.56"},
      {"100.00", 5, FigureRoom::kScreenColumns, "*****"},
      {"100.00", 6, FigureRoom::kScreenColumns, "100.00"},
      {"0.00", 0, FigureRoom::kScreenColumns, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(figure_in_column(c.figure, c.room, c.width), c.shown)
        << c.figure << " in " << c.width;
  }
  // With no width given, the screen's figure width applies.
  EXPECT_EQ(figure_in_column("-12345678901234.56", FigureRoom::kScreenColumns),
            std::string(kScreenFigureWidth, '*'));
}

TEST(BooksDates, TheFormTheProgramWritesAndItsLooseVariants) {
  EXPECT_EQ(iso_date(*read_books_date("03-01-1986")), "1986-03-01");
  EXPECT_EQ(iso_date(*read_books_date("3/1/1986 ")), "1986-03-01");
  EXPECT_EQ(iso_date(*read_books_date("02-29-2024")), "2024-02-29");
  // Refused are a two-digit year, month 13, 30 February, the year-first order, text behind the
  // date and the year 0986. The leap day of 2024 above is accepted, so the day is checked against
  // its own month and year.
  for (const char* bad : {"hello", "03-01-86", "13-01-1986", "02-30-1986",
                          "1986-03-01", "", "03-01-1986x", "03-01-0986"}) {
    EXPECT_FALSE(read_books_date(bad)) << bad;
  }
}

// Books with every kind of account, a title account taking minus-side
// amounts, an account not on file and uneven openings.
FiguresBooks mixed_books() {
  FiguresBooks books;
  // The openings are uneven on purpose: 100.5 for cash and 12.125 for rent stand against 40 for
  // the loan, which leaves 72.625 for the opening equity to balance. The three decimals of 12.125
  // are the most in these books.
  books.accounts = {{"101", "CASH", "100.5", ""},
                    {"1001", "LOAN", "40", ""},
                    {"2001", "SALES", "", ""},
                    {"3001", "RENT", "12.125", ""},
                    {"100", "ASSETS", "", "T"}};
  // Number 999 is not in the chart, so the 7 taken from it must land on the line for accounts not
  // on file. That transaction alone moves to cycle 5, which lets a balance through an earlier
  // cycle leave it out.
  books.journal = {posting("10", "101", "2001"), posting("2.5", "3001", "100"),
                   posting("7", "101", "999")};
  books.journal[2].cycle = " 5";
  return books;
}

TEST(Figures, ClosingBalancesWithNotOnFileAndEquitySumToZero) {
  const Figures figures = figures_of(mixed_books());
  EXPECT_EQ(figures.places(), 3);
  // Listing order: by number.
  std::vector<std::string> order;
  // The title account 100 is the last record on file but lists first. Names come back padded to
  // the width of their field, hence the blanks in the expected texts.
  for (const ChartAccount& account : figures.accounts()) {
    order.emplace_back(account.account.name().substr(0, 6));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"ASSETS", "CASH  ", "LOAN  ",
                                             "SALES ", "RENT  "}));
  // Cycle 0 stands for all transactions, whatever their cycle.
  const TrialBalance all = figures.trial_balance(0);
  Amount sum;
  for (const BalanceLine& line : all.accounts) sum += line.closing;
  sum += all.not_on_file.closing;
  sum += all.opening_equity.closing;
  EXPECT_TRUE(sum.is_zero());
  // Plus sides raise a balance and minus sides lower it: cash is 100.5 + 10 + 7 = 117.5. The
  // loan's opening of 40 counts as a credit and shows as -40, and the title account has only the
  // 2.5 taken from it.
  EXPECT_EQ(figures.money(all.accounts[1].closing), "117.500");  // cash
  EXPECT_EQ(figures.money(all.accounts[2].closing), "-40.000");  // loan
  EXPECT_EQ(figures.money(all.accounts[0].closing), "-2.500");   // title
  EXPECT_EQ(figures.money(all.not_on_file.closing), "-7.000");
  EXPECT_EQ(figures.money(all.opening_equity.closing), "-72.625");
  EXPECT_EQ(all.debit_total, all.credit_total);
  // Through cycle 3 leaves the cycle-5 transaction out.
  const TrialBalance three = figures.trial_balance(3);
  // Without the 7 of cycle 5, cash stops at 100.5 + 10 = 110.5. No other transaction names a
  // missing account, so that line is left without amounts.
  EXPECT_EQ(figures.money(three.accounts[1].closing), "110.500");
  EXPECT_FALSE(three.not_on_file.has_amounts());
}

// Each transaction counted as its record is read gives the trial balance
// of the transactions kept, through every cycle, with none kept or all.
TEST(Figures, TheBalanceAsReadIsTheBalanceOfThePostedTransactions) {
  FiguresBooks books = mixed_books();
  books.journal.push_back(posting("1E1", "2001", "1001"));  // no plain decimal
  books.journal.push_back(posting("3.25", "", "101"));      // a blank side
  books.journal.push_back(posting("0.0625", "1001", "3001"));
  // Four-character sides: digits, blanks around or within.
  books.journal.push_back(posting("1", "0101", " 100"));
  books.journal.push_back(posting("1", "1 01", "0010"));
  books.journal[3].cycle = "12";
  books.journal[4].cycle = "xx";  // no cycle: counted only through all
  books.journal[5].cycle = " 2.5";
  MemoryStorage storage;
  books.put_into(storage);
  const Figures posted = figures_of(books);
  LoadResult loaded = load_books(storage);
  ASSERT_TRUE(loaded.books.has_value());
  // Built from the same books but keeping no transactions, so its balances can come only from what
  // was counted while the records were read.
  const Figures as_read(std::move(*loaded.books), JournalKept::kNone);
  EXPECT_TRUE(as_read.transactions().empty());
  EXPECT_EQ(as_read.places(), posted.places());
  // Sides found by the look-up's value, leading zeros and blanks aside.
  const std::vector<PostedTransaction>& kept = posted.transactions();
  ASSERT_EQ(kept.size(), 8U);
  // Entries 6 and 7 are the last two postings. "0101" and "1 01" both find account 101 and " 100"
  // finds 100, while "0010" has the value 10, which is not in the chart and gives no line.
  EXPECT_EQ(kept[6].plus_line, posted.look_up("101"));
  EXPECT_EQ(kept[6].minus_line, posted.look_up("100"));
  EXPECT_EQ(kept[7].plus_line, posted.look_up("101"));
  EXPECT_FALSE(kept[7].minus_line);
  // Compares two lines field by field, with the opening, both sides and the number of postings, so
  // that errors which cancel out in the closing still show.
  const auto same = [](const BalanceLine& a, const BalanceLine& b) {
    return a.opening == b.opening && a.plus == b.plus && a.minus == b.minus &&
           a.closing == b.closing && a.account == b.account &&
           a.postings == b.postings;
  };
  for (int cycle = 0; cycle <= 12; ++cycle) {
    const TrialBalance expected = posted.trial_balance(cycle);
    // The expected balance is summed from the transactions kept in posted. Both figures must match
    // it, as the counting while reading may not depend on whether the transactions are kept.
    for (const Figures* figures : {&posted, &as_read}) {
      const TrialBalance balance = figures->trial_balance_as_read(cycle);
      EXPECT_EQ(balance.through_cycle, cycle);
      ASSERT_EQ(balance.accounts.size(), expected.accounts.size());
      for (std::size_t line = 0; line < expected.accounts.size(); ++line) {
        EXPECT_TRUE(same(balance.accounts[line], expected.accounts[line]))
            << "cycle " << cycle << ", line " << line;
      }
      EXPECT_TRUE(same(balance.not_on_file, expected.not_on_file)) << cycle;
      EXPECT_TRUE(same(balance.opening_equity, expected.opening_equity))
          << cycle;
      EXPECT_EQ(balance.debit_total, expected.debit_total) << cycle;
      EXPECT_EQ(balance.credit_total, expected.credit_total) << cycle;
    }
  }
  // Three transactions reach this line: 7 taken from 999, 3.25 added by the blank side and 1 taken
  // from 10, so -7 + 3.25 - 1 = -4.75. It shows four places because 0.0625 is among the amounts.
  EXPECT_EQ(posted.money(posted.trial_balance(0).not_on_file.closing),
            "-4.7500");
}

TEST(Figures, ActivityFollowsTheAccountDisplaysLookUp) {
  const Figures figures = figures_of(mixed_books());
  const std::optional<ChartLine> cash = figures.look_up("0101");
  ASSERT_TRUE(cash);
  EXPECT_FALSE(figures.look_up("555"));
  const Activity activity = figures.activity(*cash);
  // Two of the three transactions touch cash. The balance runs on from the opening: 100.5 + 10 =
  // 110.5, then + 7 = 117.5.
  ASSERT_EQ(activity.rows.size(), 2U);
  EXPECT_EQ(figures.money(activity.rows[0].balance), "110.500");
  EXPECT_EQ(figures.money(activity.rows[1].balance), "117.500");
  EXPECT_FALSE(activity.rows[1].other_account);  // 999 is not on file
}

// One set of damaged books per row, and the lines the check gives.
struct DamagedCase {
  const char* what;
  FiguresBooks books;
  std::vector<std::string> lines;
};

std::vector<DamagedCase> damaged_cases() {
  std::vector<DamagedCase> cases;
  // A new chart for each case, so that damage done in one cannot reach the next. It holds a
  // deleted and a title account, which are no problem by themselves: the clean books expect no
  // lines.
  const auto chart = [] {
    FiguresBooks books;
    books.accounts = {{"101", "CASH", "10", ""},
                      {"2001", "SALES", "", ""},
                      {"150", "OLD", "", "D"},
                      {"100", "TITLE", "", "T"}};
    return books;
  };
  {
    FiguresBooks books = chart();
    cases.push_back({"clean books", books, {}});
  }
  {
    // Nine places: 17 characters fit the screen's column, 18 do not.
    FiguresBooks books = chart();
    books.accounts[0].balance = "1234567";
    // With nine places, cash at 1234567 takes 7 + 1 + 9 = 17 characters and fits, while rent takes
    // 18. The opening equity is the sum of both, 13580245, and is too wide as well.
    books.accounts.push_back({"3001", "RENT", "12345678", ""});
    books.journal = {posting(".123456789", "3001", "2001")};
    cases.push_back(
        {"figures wider than the screen's column",
         books,
         {"Account record 5 (number 3001): figure 12345678.123456789 is wider "
          "than the screen's column of 17 (shown there as *)",
          "Opening balance equity: figure 13580245.000000000 is wider than "
          "the screen's column of 17 (shown there as *)",
          "Totals: figure 13580245.123456789 is wider than the screen's "
          "column of 17 (shown there as *)",
          // The statements' totals, which no trial balance shows: the
          // year to date takes rent's beginning balance.
          "Income statement TOTAL EXPENSES: figure 12345678.000000000 is "
          "wider than the screen's column of 17 (shown there as *)",
          "Income statement NET INCOME: figure -12345678.000000000 is wider "
          "than the screen's column of 17 (shown there as *)",
          "Balance sheet Net income: figure -12345678.000000000 is wider "
          "than the screen's column of 17 (shown there as *)"}});
  }
  {
    // Each running balance fits, the balance through cycle 1 does not.
    FiguresBooks books = chart();
    // Tiny, but it sets nine places for all figures and is the last digit in the expected total
    // 10999994.500000001.
    books.accounts[0].balance = ".000000001";
    books.accounts.push_back({"3001", "RENT", "", ""});
    // Each pair adds 999999.5 and takes it away again, so in journal order the balance never
    // passes 999999.500000000, which is 16 characters. By cycle the eleven additions stand alone
    // first: 11 times 999999.5 is 10999994.5, which needs 18. Through cycle 2 everything cancels.
    for (int n = 0; n < 11; ++n) {
      books.journal.push_back(posting("999999.5", "3001", "2001"));
      books.journal.back().cycle = " 1";
      books.journal.push_back(posting("-999999.5", "3001", "2001"));
      books.journal.back().cycle = " 2";
    }
    cases.push_back(
        {"a figure too wide through one cycle only",
         books,
         // The budget report's ACTUAL column is narrower still.
         {"Account record 2 (number 2001): figure 10999994.500000000 is wider "
          "than the screen's column of 17 (shown there as *)",
          "Account record 2 (number 2001): figure 10999994.500000000 is wider "
          "than the budget report's ACTUAL column of 13 (shown there as *)",
          "Account record 5 (number 3001): figure 10999994.500000000 is wider "
          "than the screen's column of 17 (shown there as *)",
          "Account record 5 (number 3001): figure 10999994.500000000 is wider "
          "than the budget report's ACTUAL column of 13 (shown there as *)",
          "Totals: figure 10999994.500000001 is wider than the screen's "
          "column of 17 (shown there as *)",
          "Income statement TOTAL INCOME: figure 10999994.500000000 is wider "
          "than the screen's column of 17 (shown there as *)",
          "Income statement TOTAL EXPENSES: figure 10999994.500000000 is "
          "wider than the screen's column of 17 (shown there as *)",
          "Budget report TOTAL INCOME: figure 10999994.500000000 is wider "
          "than the budget report's ACTUAL column of 13 (shown there as *)",
          "Budget report TOTAL EXPENSES: figure 10999994.500000000 is wider "
          "than the budget report's ACTUAL column of 13 (shown there as *)"}});
  }
  {
    FiguresBooks books = chart();
    // The look-up stops at the first record with a number, so it is this later record that can
    // never be reached.
    books.accounts.push_back({"101", "CASH TWO", "", ""});
    cases.push_back({"a number given twice",
                     books,
                     {"Account record 5 (number 101): the number of account "
                      "record 1 again; it is never found"}});
  }
  {
    FiguresBooks books = chart();
    // The figures still need a value for such text: the part before the comma counts, which makes
    // it 1.
    books.accounts[1].balance = "1,5";
    books.accounts[2].number = "4500";
    cases.push_back(
        {"a balance that is no plain decimal, a number out of range",
         books,
         {"Account record 2 (number 2001): beginning balance \"1,5\" is not "
          "a plain decimal (counts as 1)",
          "Account record 3 (number 4500): number \"4500\" is outside 1 to "
          "4000"}});
  }
  {
    FiguresBooks books = chart();
    // Entry 2 points to record 0, which does not exist, and entry 3 points to record 1, which
    // entry 1 already holds. Records 2 and 3 are thus left without an entry, and one damaged index
    // gives lines about accounts, about entries and about the transaction that uses number 2001.
    books.index = {index_record("101", " 1"), index_record("2001", " 0"),
                   index_record("150", " 1"), index_record("100", " 4")};
    books.journal = {posting("1", "101", "2001")};
    cases.push_back({"damaged index entries",
                     books,
                     {"Account record 2 (number 2001): no index entry holds "
                      "it; it is never found",
                      "Account record 3 (number 150): no index entry holds "
                      "it; it is never found",
                      "Index entry 2: record number \" 0   \" is damaged",
                      "Index entry 3: record number \" 1   \" is also held "
                      "by index entry 1",
                      "Transaction 1: minus account \"2001\" is reached "
                      "through damaged index entry 2"}});
  }
  {
    FiguresBooks books = chart();
    // The bad amount is in the first transaction, the bad date and cycle in the second, so the
    // lines also show that problems come by transaction and, within one, date before cycle.
    books.journal = {posting("1,250.00", "101", "2001"),
                     posting("5", "101", "2001")};
    books.journal[1].date = "hello";
    books.journal[1].cycle = " 13";
    cases.push_back(
        {"an amount, a date and a cycle",
         books,
         {"Transaction 1: amount \"1,250.00\" is not a plain decimal (counts "
          "as 1)",
          "Transaction 2: date \"hello\" is not a date",
          "Transaction 2: cycle \"13\" is outside 1 to 12"}});
  }
  {
    FiguresBooks books = chart();
    // One transaction for each rule, except the second, which breaks one on each side and gets two
    // lines, plus before minus. In the last, "101" and "0101" are different texts with the same
    // value, and so the same account.
    books.journal = {posting("1", "", "2001"), posting("1", "999", "150"),
                     posting("1", "100", "101"), posting("1", "101", "0101")};
    cases.push_back(
        {"accounts of transactions",
         books,
         {"Transaction 1: plus account is blank",
          "Transaction 2: plus account \"999\" is not on file",
          "Transaction 2: minus account \"150\" is deleted",
          "Transaction 3: plus account \"100\" is a title account",
          "Transaction 4: plus and minus account are the same account "
          "\"101\""}});
  }
  {
    FiguresBooks books = chart();
    // The count of accounts applies to the account file and to its index, so this one number gives
    // two lines: both hold 4 of 6.
    books.account_count = " 6";
    books.journal = {posting("1", "101", "2001")};
    books.transaction_count = " 3";
    cases.push_back({"counts beyond the records on file",
                     books,
                     {"TALLIX.dat: holds 4 of the 6 accounts counted",
                      "TALLIX.key: holds 4 of the 6 index entries counted",
                      "TLtran.DAT: holds 1 of the 3 transactions counted"}});
  }
  {
    FiguresBooks books = chart();
    // The journal is empty here, so the check has to report the count even when there is no
    // transaction to look at.
    books.transaction_count = " 48";
    cases.push_back({"a journal that holds none of the transactions counted",
                     books,
                     {"TLtran.DAT: holds 0 of the 48 transactions counted"}});
  }
  return cases;
}

// Writes zero bytes as \0, so that a line quoting a damaged record can be compared and printed as
// plain text. All other characters stay as they are.
std::string shown(const std::string& line) {
  std::string out;
  for (const char c : line) {
    if (c == '\0') {
      out += "\\0";
    } else {
      out += c;
    }
  }
  return out;
}

TEST(BookCheck, DamagedBooksGiveTheirLinesInOrder) {
  for (const DamagedCase& c : damaged_cases()) {
    const Figures figures = figures_of(c.books);
    std::vector<std::string> lines;
    for (const std::string& line : check_books(figures)) {
      lines.push_back(shown(line));
    }
    // Whole lists are compared, so a line too many, a line missing or a changed order fails the
    // case.
    EXPECT_EQ(lines, c.lines) << c.what;
  }
}

TEST(LoadBooks, NothingIsCreatedAndMissingMastersAreTold) {
  MemoryStorage storage;
  EXPECT_EQ(load_books(storage).unreadable->reason, Unreadable::kNoMasterFile);
  storage.put("TLACTPW.DAT", {});
  EXPECT_EQ(load_books(storage).unreadable->reason,
            Unreadable::kEmptyMasterFile);
  FiguresBooks books;
  // Just the master file is laid out, without accounts, index or journal. The books load all the
  // same, and the two files looked for afterwards must still be absent: reading may not create
  // them.
  storage.put("TLACTPW.DAT", bytes_of(books.master()));
  const LoadResult loaded = load_books(storage);
  ASSERT_TRUE(loaded.books);
  EXPECT_EQ(storage.find("TALLIX.dat"), nullptr);
  EXPECT_EQ(storage.find("TLtran.DAT"), nullptr);
}

}  // namespace
}  // namespace tallix::testing

/*
 * Follows a bank reconciliation from its record bytes up to its results. Marks, statements and
 * items brought forward are encoded, written to a storage in memory and read back; together with
 * the loaded books they give an account's sides, which are then listed, totalled and checked. The
 * last tests search a list of amounts for the sides that explain a difference. Most tests of the
 * account share one small set of books, whose transaction numbers and amounts the expected values
 * rest on.
 */
#include "figures/model/reconciliation.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "books/bank_statement_record.hpp"
#include "books/reconcile_mark_record.hpp"
#include "books/reconciliation_files.hpp"
#include "books/year_end.hpp"
#include "figures/checks/reconciliation_check.hpp"
#include "figures/model/difference_search.hpp"
#include "figures/model/figures.hpp"
#include "support/figures_books.hpp"

namespace tallix::testing {
namespace {

// The result is dereferenced unchecked, so the text must be one read_plain accepts: "1,000" would
// give no value to read.
Amount money(const char* text) { return Amount::read_plain(text)->value; }

// The plus account comes before the minus account; swapping the two turns the sign of the side in
// both accounts.
TransactionValues posting(std::string amount, std::string plus,
                          std::string minus, std::string date,
                          std::string description = "X") {
  TransactionValues t;
  t.description = std::move(description);
  t.amount = std::move(amount);
  t.date = std::move(date);
  t.plus_account = std::move(plus);
  t.minus_account = std::move(minus);
  return t;
}

// A bank account 110, a card 1210, income 2310 and expenses 3410.
FiguresBooks bank_books() {
  FiguresBooks books;
  // The opening balances, 1000.00 for the bank and 50.00 for the card, are where the expected
  // balances below start from.
  books.accounts = {{"110", "Bank", "1000.00", ""},
                    {"1210", "Card", "50.00", ""},
                    {"2310", "Sales", "0", ""},
                    {"3410", "Rent", "0", ""}};
  // The order gives each posting its transaction number, which the tests name, so a new posting
  // belongs at the end. "soon" is no date on purpose, and posting 6 leaves account 110 untouched,
  // which therefore has five sides.
  books.journal = {
      posting("200.00", "110", "2310", "01-05-2027", "Deposit"),       // 1
      posting("75.00", "3410", "110", "01-03-2027", "Cheque 101"),     // 2
      posting("30.00", "110", "2310", "02-10-2027", "Later deposit"),  // 3
      posting("12.50", "3410", "110", "soon", "Undated"),              // 4
      posting("20.00", "1210", "110", "01-20-2027", "Card payment"),   // 5
      posting("40.00", "3410", "1210", "01-21-2027", "Card charge"),   // 6
  };
  return books;
}

// Keeps the storage beside the figures loaded from it, so that a test can write marks there and
// then see how the account reads with them. The books must load, since the result is used
// unchecked.
struct Books {
  MemoryStorage storage;
  std::optional<Figures> figures;

  explicit Books(const FiguresBooks& books) {
    books.put_into(storage);
    LoadResult loaded = load_books(storage);
    figures.emplace(std::move(*loaded.books));
  }
  // Reads the marks and statements anew at each call. A result taken before a write keeps its old
  // statuses, so ask again after writing. The number must be on file, as the look-up is
  // dereferenced unchecked.
  AccountReconciliation account(const char* number) {
    return account_reconciliation(*figures, *figures->look_up(number),
                                  read_reconciliation(storage, "  "));
  }
};

TEST(ReconcileRecords, MarksAndStatementsRoundTripAndNothingElseDecodes) {
  ReconcileMark mark;
  mark.transaction = 9999;
  mark.side = TransactionSide::kMinus;
  mark.account = "110";
  mark.status = MarkStatus::kReconciled;
  mark.statement = 12;
  mark.fingerprint = 0xDEADBEEFU;
  const std::string bytes = encode_reconcile_mark(mark);
  ASSERT_EQ(bytes.size(), 32U);
  // The fields by width: account 4, status 1, statement 4, fingerprint 8 in hex, transaction 5,
  // side 1, then 9 blanks, 32 in all.
  EXPECT_EQ(bytes, "110 R  12DEADBEEF 9999-         ");
  EXPECT_EQ(decode_reconcile_mark(bytes), mark);
  // Each transaction has two records, the plus side at twice its number less one and the minus
  // side right after it: 2 * 9999 - 1 = 19997, then 19998.
  EXPECT_EQ(mark_record_number(9999, TransactionSide::kPlus), 19997);
  EXPECT_EQ(mark_record_number(9999, TransactionSide::kMinus), 19998);

  // Transaction 0 stands for no mark. In turn: an empty record of either kind, an unknown status,
  // a reconciled mark without a statement, a digit that is not hex, an unknown side, a transaction
  // 0 and a wrong length.
  for (const std::string& bad :
       {std::string(32, '\0'), std::string(32, ' '),
        std::string("110 X  12DEADBEEF 9999-         "),
        std::string("110 R    DEADBEEF 9999-         "),
        std::string("110 C    DEADBEEG    1+         "),
        std::string("110 C    DEADBEEF    1*         "),
        std::string("110 C    DEADBEEF    0+         "),
        std::string("short")}) {
    EXPECT_EQ(decode_reconcile_mark(bad).transaction, 0) << bad;
  }

  const BankStatement statement{"110", 3, "01-31-2027", "1000.00", "-25.5", 2};
  const std::string record = encode_bank_statement(statement);
  ASSERT_EQ(record.size(), 64U);
  EXPECT_EQ(decode_bank_statement(record), statement);
  EXPECT_EQ(decode_bank_statement(std::string(64, '\0')).number, 0);
  BankStatement not_plain = statement;
  // Encoding does not refuse the comma; decoding does, and gives number 0, the same answer as for
  // an empty record.
  not_plain.ending = "1,000";
  EXPECT_EQ(decode_bank_statement(encode_bank_statement(not_plain)).number, 0);
}

TEST(ReconcileRecords, AMarkTakenOffItsStatementStillNamesIt) {
  // Uncleared or cleared, a mark may name the statement a correction took
  // its side off; the marks written before, with blanks there, name none,
  // and what is no number there was never read and still is not.
  ReconcileMark taken_off{
      7, TransactionSide::kPlus, "110", MarkStatus::kUncleared, 3, 0xABU};
  // The blank after the account is the uncleared status, the 3 fills the last of the four
  // statement places, and 0xAB is padded with zeros to eight digits.
  EXPECT_EQ(encode_reconcile_mark(taken_off),
            "110     3000000AB    7+         ");
  EXPECT_EQ(decode_reconcile_mark(encode_reconcile_mark(taken_off)), taken_off);
  taken_off.status = MarkStatus::kCleared;
  EXPECT_EQ(decode_reconcile_mark(encode_reconcile_mark(taken_off)), taken_off);
  // Only a reconciled mark needs a statement number. In these the field is blank or unreadable,
  // and the mark still decodes, with statement 0.
  const std::vector<std::pair<std::string, MarkStatus>> named_none = {
      {"110      000000AB    7+         ", MarkStatus::kUncleared},
      {"110 C    000000AB    7+         ", MarkStatus::kCleared},
      {"110 C  x1000000AB    7+         ", MarkStatus::kCleared}};
  for (const auto& [bytes, status] : named_none) {
    SCOPED_TRACE(bytes);
    const ReconcileMark mark = decode_reconcile_mark(bytes);
    EXPECT_EQ(mark.transaction, 7);
    EXPECT_EQ(mark.status, status);
    EXPECT_EQ(mark.statement, 0);
  }
}

TEST(ReconcileRecords, FingerprintSeesEveryFieldAndIgnoresPadding) {
  const Transaction base{"Rent", " 1", "75.00", "01-03-2027", "3410", "110"};
  Transaction padded_copy = base;
  padded_copy.description += "   ";
  EXPECT_EQ(transaction_fingerprint(base),
            transaction_fingerprint(padded_copy));
  // None of the six fields starts with a 9, so putting one there changes each of them for certain.
  // A field added to the fingerprint should be added here with the same care.
  for (std::string Transaction::*field :
       {&Transaction::description, &Transaction::cycle, &Transaction::amount,
        &Transaction::date, &Transaction::plus_account,
        &Transaction::minus_account}) {
    Transaction changed = base;
    (changed.*field)[0] = '9';
    EXPECT_NE(transaction_fingerprint(changed), transaction_fingerprint(base));
  }
}

TEST(ReconcileFiles, MarksGoInTheirPlacesAndTheStatementComesLast) {
  MemoryStorage storage;
  ReconciliationFiles files(storage, "  ");
  // The marks are handed over out of order: the minus side of transaction 2 belongs in record 4,
  // the plus side of transaction 1 in record 1. Reading gives them back in the order of their
  // places.
  ReconcileMark first{
      2, TransactionSide::kMinus, "110", MarkStatus::kCleared, 0, 7};
  ReconcileMark second{
      1, TransactionSide::kPlus, "110", MarkStatus::kCleared, 0, 9};
  files.write_marks(std::vector<ReconcileMark>{first, second});
  const std::vector<std::uint8_t>* marks = storage.find("TLmark.DAT");
  ASSERT_NE(marks, nullptr);
  // Record 4 ends at 4 * 32 = 128 bytes. Records 2 and 3 lie between the two marks and must read
  // as none.
  EXPECT_EQ(marks->size(), 128U);  // whole blocks
  EXPECT_EQ(read_reconciliation(storage, "  ").marks,
            (std::vector<ReconcileMark>{second, first}));

  // The same side is written again in its new state. It replaces record 4, so the file still gives
  // two marks and not three.
  first.status = MarkStatus::kReconciled;
  first.statement = 1;
  const BankStatement statement{"110", 1, "01-31-2027", "1000", "925", 1};
  files.finish_statement(std::vector<ReconcileMark>{first}, statement);
  const ReconciliationOnFile on_file = read_reconciliation(storage, "  ");
  EXPECT_EQ(on_file.marks, (std::vector<ReconcileMark>{second, first}));
  EXPECT_EQ(on_file.statements, std::vector<BankStatement>{statement});
  EXPECT_EQ(files.read().statements, on_file.statements);

  // A mark found in another's place is no mark.
  std::vector<std::uint8_t> moved(32, ' ');
  // This mark belongs in record 1. Behind 32 blank bytes it stands in record 2, the place of the
  // same transaction's minus side, so its place and its content disagree.
  const std::string wrong = encode_reconcile_mark(second);
  moved.insert(moved.end(), wrong.begin(), wrong.end());
  EXPECT_TRUE(marks_of(moved).empty());
}

TEST(ReconcileFiles, TheYearEndKeepsBothFilesWithTheBooks) {
  MemoryStorage storage;
  storage.add_folder("B");
  // Nothing but the folder has been made, so the names are listed whether or not the files exist.
  // The drive "B:" turns into the folder "B".
  const std::vector<std::string> names = book_files("B:", storage);
  EXPECT_NE(std::find(names.begin(), names.end(), "B/TLmark.DAT"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "B/TLstmt.DAT"), names.end());
  // The last name carries no folder: it lies outside the data drive's folder, and comes after the
  // books' files.
  EXPECT_EQ(names.back(), "TLACTPW.DAT");
}

TEST(Reconciliation, SidesOnTheNormalSideAndTheMarksAsRead) {
  Books books(bank_books());
  {
    ReconciliationFiles files(books.storage, "  ");
    const AccountReconciliation bank = books.account("110");
    ASSERT_EQ(bank.sides.size(), 5U);
    // A reconciled mark whose statement never reached the file reads as
    // cleared; a cleared side changed since reads as uncleared.
    ReconcileMark stale = bank.sides[0].mark(MarkStatus::kCleared);
    stale.fingerprint ^= 1U;
    files.write_marks(std::vector<ReconcileMark>{
        bank.sides[1].mark(MarkStatus::kReconciled, 1), stale,
        bank.sides[2].mark(MarkStatus::kCleared)});
  }
  // Read again, since the account above was taken before the marks were written.
  const AccountReconciliation bank = books.account("110");
  EXPECT_EQ(bank.account, "110");
  EXPECT_FALSE(bank.credit_normal);
  EXPECT_EQ(bank.opening(), money("1000"));
  EXPECT_EQ(bank.next_number(), 1);
  // A posting counts up where 110 is its plus account and down where it is the minus account.
  // Transaction 6 is absent, being between two other accounts.
  const std::vector<std::pair<int, const char*>> amounts = {
      {1, "200"}, {2, "-75"}, {3, "30"}, {4, "-12.5"}, {5, "-20"}};
  for (std::size_t i = 0; i < amounts.size(); ++i) {
    EXPECT_EQ(bank.sides[i].transaction, amounts[i].first);
    EXPECT_EQ(bank.sides[i].amount, money(amounts[i].second));
  }
  EXPECT_EQ(bank.sides[0].status, MarkStatus::kUncleared);
  EXPECT_EQ(bank.sides[1].status, MarkStatus::kCleared);
  EXPECT_EQ(bank.sides[2].status, MarkStatus::kCleared);
  // Transaction 3 is dated after the end of January and transaction 4 has no date that can be
  // read, so neither counts.
  EXPECT_EQ(bank.book_balance_at(CalendarDate{2027, 1, 31}),
            money("1105"));  // 1000 + 200 - 75 - 20

  // The card is a liability: charges raise it, payments lower it.
  const AccountReconciliation card = books.account("1210");
  EXPECT_TRUE(card.credit_normal);
  EXPECT_EQ(card.opening(), money("50"));
  ASSERT_EQ(card.sides.size(), 2U);
  // The payment names the card as its plus account, yet comes out negative: on a credit-normal
  // account the signs are turned.
  EXPECT_EQ(card.sides[0].amount, money("-20"));
  EXPECT_EQ(card.sides[1].amount, money("40"));
}

TEST(Reconciliation, TheListAndItsTotals) {
  Books books(bank_books());
  AccountReconciliation bank = books.account("110");
  const std::vector<std::size_t> listed =
      listed_sides(bank, CalendarDate{2027, 1, 31});
  // In date order, the undated last, the side dated after the end left out.
  EXPECT_EQ(listed, (std::vector<std::size_t>{1, 0, 4, 3}));
  // The flags go with the places in the list, not with the account's sides. The first two are
  // therefore sides 1 and 0, the payment of 75 and the deposit of 200: 1000 + 200 - 75 = 1125, and
  // 1120 - 1125 = -5.
  const ReconcileTotals totals =
      reconcile_totals(bank, listed, {true, true, false, false}, money("1120"));
  EXPECT_EQ(totals.opening, money("1000"));
  EXPECT_EQ(totals.cleared_deposits, money("200"));
  EXPECT_EQ(totals.cleared_payments, money("75"));
  EXPECT_EQ(totals.cleared_balance, money("1125"));
  EXPECT_EQ(totals.difference, money("-5"));

  // A reconciled side is never listed again; the last statement opens the
  // next.
  bank.sides[1].status = MarkStatus::kReconciled;
  // Changed only in this copy of the account, not on file. The statement ends at 1000 - 75 = 925.
  // The later end date now lets in side 2, dated in February, ahead of the undated one.
  bank.statements.push_back({"110", 1, "01-02-2027", "1000", "925", 1});
  EXPECT_EQ(listed_sides(bank, CalendarDate{2027, 3, 1}),
            (std::vector<std::size_t>{0, 4, 2, 3}));
  EXPECT_EQ(bank.opening(), money("925"));
  EXPECT_EQ(bank.next_number(), 2);
  EXPECT_EQ(bank.last_ending_date(), (CalendarDate{2027, 1, 2}));
}

TEST(ReconciliationCheck, NamesEachMarkOrStatementThatDoesNotHold) {
  Books books(bank_books());
  const AccountReconciliation bank = books.account("110");
  ReconcileMark changed = bank.sides[1].mark(MarkStatus::kReconciled, 1);
  changed.fingerprint ^= 1U;
  ReconcileMark past{
      50, TransactionSide::kMinus, "110", MarkStatus::kCleared, 0, 0};
  // Side 4 is transaction 5 as account 110 sees it, its minus side. Turning the side alone leaves
  // a mark that names 110 for a side of 1210.
  ReconcileMark elsewhere = bank.sides[4].mark(MarkStatus::kCleared);
  elsewhere.side = TransactionSide::kPlus;  // the plus side is the card's
  ReconciliationOnFile file;
  file.marks = {bank.sides[0].mark(MarkStatus::kReconciled, 1), changed,
                elsewhere, past};
  // The changed side still counts in the sum, 1000 + 200 - 75 = 1125, against an end of 1200.
  // Statement 2 has no sides and ends where it opens, so only its opening is at fault.
  file.statements = {{"110", 1, "01-31-2027", "1000", "1200", 1},
                     {"110", 2, "02-28-2027", "999", "999", 2}};
  // The lines come in a fixed order, not that of the file: marks that do not fit the books, then
  // sides changed since, then statements.
  EXPECT_EQ(
      reconciliation_problems(*books.figures, file),
      (std::vector<std::string>{
          "Reconcile mark of transaction 5 (plus side): names account 110, "
          "the side is of account 1210",
          "Reconcile mark of transaction 50 (minus side): transaction 50 is "
          "past the count",
          "Transaction 2: reconciled on statement 1 of account 110, changed "
          "since",
          "Statement 1 of account 110: its reconciled sides make 1125.00, it "
          "ends at 1200.00",
          "Statement 2 of account 110: opens at 999.00, statement 1 ended at "
          "1200.00"}));
  // Sound marks and statements give no line.
  file.marks = {bank.sides[0].mark(MarkStatus::kReconciled, 1),
                bank.sides[1].mark(MarkStatus::kReconciled, 1)};
  file.statements = {{"110", 1, "01-31-2027", "1000", "1125", 1}};
  EXPECT_TRUE(reconciliation_problems(*books.figures, file).empty());
}

// The records are joined with nothing between them, as they lie in the file, so an item's number
// follows from its place alone.
std::vector<std::uint8_t> item_bytes(const std::vector<std::string>& records) {
  std::string text;
  for (const std::string& record : records) text += record;
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

TEST(ReconciliationCheck, NamesEachItemBroughtForwardThatDoesNotHold) {
  Books books(bank_books());
  const auto item = [](std::string account, std::string amount, int year,
                       int transaction, MarkStatus status, int statement) {
    return encode_brought_forward(
        BroughtForward{account, "12-20-2026", "Cheque 90", amount, year,
                       transaction, status, statement});
  };
  // Reading stops at record 7, whose amount cannot be read. Record 8 is sound but is lost behind
  // it, and the blank record 9 gives no line; six items remain.
  const std::vector<std::uint8_t> bytes = item_bytes({
      item("110", "-40.00", 2026, 88, MarkStatus::kCleared, 0),  // 1: sound
      item("999", "5", 0, 0, MarkStatus::kUncleared, 0),
      item("2310", "5", 0, 0, MarkStatus::kUncleared, 0),
      item("110", "5", 0, 0, MarkStatus::kReconciled, 5),
      // Reconciled on the statement being finished, whose record a stop
      // kept from the file: it reads as cleared, and is no fault.
      item("110", "5", 0, 0, MarkStatus::kReconciled, 2),
      item("110", "-40.00", 2026, 88, MarkStatus::kUncleared, 0),
      item("110", "12,50", 0, 0, MarkStatus::kUncleared, 0),
      item("110", "1", 0, 0, MarkStatus::kUncleared, 0),  // 8: behind 7
      std::string(kBroughtForwardRecordLength, ' '),
  });
  ReconciliationOnFile file;
  // The items and the faults of the records are read from the same bytes but kept apart. The check
  // names the faults first, which puts records 7 and 8 ahead of item 2.
  file.items = items_of(bytes);
  file.item_faults = item_faults_of(bytes);
  // With statement 1 the last on file, 2 is the one being finished, so item 5 passes while item 4,
  // on statement 5, does not. Items with year and transaction 0 are not taken for repeats of one
  // another.
  file.statements = {{"110", 1, "01-31-2027", "1000", "1000", 1}};
  EXPECT_EQ(file.items.size(), 6U);
  EXPECT_EQ(
      reconciliation_problems(*books.figures, file),
      (std::vector<std::string>{
          "Item brought forward 7: its amount \"12,50\" is no plain decimal",
          "Item brought forward 8: it lies behind record 7, which holds no "
          "item, and is not read",
          "Item brought forward 2: account 999 is not on file",
          "Item brought forward 3: account 2310 is no asset or liability "
          "account",
          "Item brought forward 4: reconciled on statement 5 of account 110, "
          "which is not on file",
          "Item brought forward 6: transaction 88 of 2026 is brought forward "
          "already, by item 1"}));

  // Sound items give no line.
  file.items.resize(1);
  file.item_faults.clear();
  EXPECT_TRUE(reconciliation_problems(*books.figures, file).empty());
}

TEST(ReconcileRecords, AnItemRecordThatHoldsSomethingElseSaysWhy) {
  const std::string sound = encode_brought_forward(
      BroughtForward{"110", "12-20-2026", "Cheque 90", "-40.00", 2026, 88,
                     MarkStatus::kReconciled, 3});
  // The account, amount, mark and statement at 0, 34, 57 and 58.
  const auto with = [&sound](std::size_t at, std::string text) {
    // Overwrites in place, so the record keeps its length and only the field at hand is wrong. A
    // text shorter than its field would leave the rest of the old value standing.
    std::string record = sound;
    record.replace(at, text.size(), text);
    return record;
  };
  struct Case {
    std::string record;
    std::optional<std::string> why;
  };
  // An empty record, blank or NUL, has no fault because it holds nothing. A fault is named only
  // where something is there that does not make an item.
  const Case cases[] = {
      {sound, std::nullopt},
      {std::string(kBroughtForwardRecordLength, ' '), std::nullopt},
      {std::string(kBroughtForwardRecordLength, '\0'), std::nullopt},
      {with(0, "    "), "it names no account"},
      {with(34, std::string(14, ' ')), "it holds no amount"},
      {with(34, "1.2.3         "), "its amount \"1.2.3\" is no plain decimal"},
      {with(57, "X"), "its mark \"X\" is none of blank, C and R"},
      {with(58, "    "),
       "it is reconciled on no statement's number (\"    \")"},
      {sound.substr(0, 40), "it is cut short at 40 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    EXPECT_EQ(brought_forward_fault(c.record), c.why);
  }
}

TEST(DifferenceSearch, FindsTheOneSetOrSaysNoneOrSeveral) {
  const std::vector<Amount> amounts = {money("10"), money("-3.5"), money("7"),
                                       money("100"), money("0.25")};
  struct Case {
    const char* difference;
    DifferenceSearch::Outcome outcome;
    std::vector<std::size_t> set;
  };
  // The sets are places in the list, in rising order. 3.75 is -3.5 + 7 + 0.25, three sides. 106.75
  // would take four, 10 - 3.5 + 100 + 0.25, which is past the reach, so it counts as none.
  const Case cases[] = {
      {"100", DifferenceSearch::Outcome::kOne, {3}},
      {"6.5", DifferenceSearch::Outcome::kOne, {0, 1}},
      {"106.75", DifferenceSearch::Outcome::kNone, {}},
      {"3.75", DifferenceSearch::Outcome::kOne, {1, 2, 4}},
      {"1000", DifferenceSearch::Outcome::kNone, {}},
      // 7 alone, and 10 - 3.5 + 0.25 is not 7: but 10 + -3.5 ... no; 17 is
      // 10 + 7, and 100 + ... none: one set.
      {"17", DifferenceSearch::Outcome::kOne, {0, 2}},
      // 3.5 is 7 - 3.5, and 10 - 3.5 - ... no: one; 6.75 is 7 - 0.25? no.
      {"3.5", DifferenceSearch::Outcome::kOne, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.difference);
    const DifferenceSearch found =
        search_difference(amounts, money(c.difference));
    EXPECT_EQ(found.outcome, c.outcome);
    EXPECT_EQ(found.set, c.set);
    EXPECT_EQ(found.reach, SearchReach::kSetsOfThree);
    EXPECT_EQ(found.searched, 5U);
  }
  // Two sides of the same amount are two sets: it never picks one.
  EXPECT_EQ(search_difference({money("5"), money("5")}, money("5")).outcome,
            DifferenceSearch::Outcome::kSeveral);
  // A single side and a pair that both fit are several too.
  EXPECT_EQ(search_difference({money("5"), money("2"), money("3")}, money("5"))
                .outcome,
            DifferenceSearch::Outcome::kSeveral);
}

TEST(DifferenceSearch, StaysBoundedOnALongList) {
  std::vector<Amount> amounts;
  // These are all whole amounts, so only the 0.01 added last can supply the cents of 1000.01. It
  // needs exactly 1000 beside it, which is the first amount alone: places 0 and 5000.
  for (int i = 0; i < 5000; ++i) amounts.push_back(Amount::whole(1000 + i * 7));
  amounts.push_back(money("0.01"));
  const DifferenceSearch found = search_difference(amounts, money("1000.01"));
  // 5001 sides make about 12.5 million pairs but over 20 billion threes, so a list this long is
  // searched only as far as pairs.
  EXPECT_EQ(found.reach, SearchReach::kPairs);
  EXPECT_EQ(found.outcome, DifferenceSearch::Outcome::kOne);
  EXPECT_EQ(found.set, (std::vector<std::size_t>{0, 5000}));
  // The text says that threes were left out, so that an answer of one set or none is not read as
  // covering them.
  EXPECT_EQ(search_reach_text(found),
            "tried sides, pairs of 5001 uncleared (no threes)");
}

}  // namespace
}  // namespace tallix::testing

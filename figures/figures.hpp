#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "books/account_kind.hpp"
#include "figures/account_record_view.hpp"
#include "figures/amount.hpp"
#include "figures/calendar_date.hpp"
#include "figures/loaded_books.hpp"

namespace tallix {

// The names of the two lines that are no account of the chart.
inline constexpr std::string_view kNotOnFileLine = "Accounts not on file";
inline constexpr std::string_view kOpeningEquityLine = "Opening balance equity";
inline constexpr std::string_view kDeletedMark = "**DELETED**";

// One account of the chart: one index entry, with the record it names.
struct ChartAccount {
  int index_position = 0;  // 1 to account_count
  // The record the entry names; 0 when its record number is damaged (does
  // not read as a whole number from 1 to account_count, or an earlier entry
  // holds it), and then there is no account record behind the line.
  int record_number = 0;
  std::string_view index_number;  // the index entry's number field as stored
  std::optional<float> number;    // its value; none beyond the number range
  AccountRecordView account;      // the record (empty when none)
  AccountKind kind = AccountKind::kNone;  // from the number
  std::string_view type_word;             // the kind's: "ASSET" ... or empty
  // An earlier entry has the same number: the look-up never finds this one.
  bool never_found = false;
  bool deleted() const { return account.deleted(); }
  bool title() const { return account.title(); }
  // The beginning balance: a debit for assets, expenses and numbers of no
  // type, a credit for liabilities and income; debit positive.
  Amount opening;
};

// A transaction as the figures count it. One is kept per transaction of the
// books: its fields are laid out to take 64 bytes.
struct PostedTransaction {
  Amount amount;  // exact when plain, else as read
  int number = 0;
  bool plain_amount = true;
  // A side's index entry names no record (its record number is damaged).
  bool plus_damaged = false;
  bool minus_damaged = false;
  std::optional<int> cycle;          // the cycle when it is a whole 1 to 12
  std::optional<CalendarDate> date;  // none: no date
  // The chart line (index into Figures::accounts()) each side posts to;
  // none: "Accounts not on file".
  std::optional<int> plus_line;
  std::optional<int> minus_line;
  // Whether it can be exported faithfully: it has a date, and each side an
  // account found through a sound index entry (Figures::not_exportable says
  // why not).
  bool exportable() const {
    return date && plus_line && minus_line && !plus_damaged && !minus_damaged;
  }
  // Cycle 1 to N (N from 1 to 12); 0 takes every transaction.
  bool within_cycle(int through_cycle) const;
};

// A line of the trial balance: opening, plus (debit) and minus (credit)
// totals, and closing = opening + plus - minus, debit positive.
struct BalanceLine {
  Amount opening;
  Amount plus;
  Amount minus;
  Amount closing;
  std::optional<int> account;  // index into Figures::accounts(); none for the
                               // two lines that are no account
  int postings = 0;
  bool has_amounts() const;  // any figure not zero, or any posting
};

struct TrialBalance {
  int through_cycle = 0;              // 0: all cycles
  std::vector<BalanceLine> accounts;  // the chart's listing order
  BalanceLine not_on_file;            // "Accounts not on file"
  // "Opening balance equity": minus the sum of the openings, so that every
  // closing balance, the two lines included, sums to exactly zero.
  BalanceLine opening_equity;
  Amount debit_total;   // the closing balances above zero
  Amount credit_total;  // minus the closing balances below zero
};

// One row of an account's activity.
struct ActivityRow {
  int transaction = 0;
  Amount plus;   // the amount when the account is on the plus side
  Amount minus;  // the amount when it is on the minus side
  bool on_plus = false;
  bool on_minus = false;
  // The other side's chart line; none: not on file.
  std::optional<int> other_account;
  std::string other_number;  // the other side's account number as stored
  Amount balance;            // running, after this transaction, debit positive
};

struct Activity {
  int account = 0;  // index into Figures::accounts()
  Amount opening;
  std::vector<ActivityRow> rows;  // transaction-number order
  Amount closing;
};

// What the figures keep of the journal: every transaction as posted, or
// none (for a front end that only wants the trial balance as read, which
// then takes no memory for them).
enum class JournalKept { kPosted, kNone };

// Every figure of one set of books, computed once for every front end.
class Figures {
 public:
  explicit Figures(LoadedBooks books,
                   JournalKept journal = JournalKept::kPosted);

  const LoadedBooks& books() const { return books_; }
  // Decimal places of every figure: the most that any plain amount or
  // beginning balance has, at least 2.
  int places() const { return places_; }
  // The money text of an amount in the books' places.
  std::string money(const Amount& amount) const;
  // The same added to the end of `out`.
  void append_money(std::string& out, const Amount& amount) const;

  // The chart in listing order: by account number, equal numbers in index
  // order, numbers beyond the range last.
  const std::vector<ChartAccount>& accounts() const { return accounts_; }
  // Transactions 1 to transaction_count (none with JournalKept::kNone).
  const std::vector<PostedTransaction>& transactions() const {
    return transactions_;
  }
  // A transaction's record as stored.
  Transaction stored(const PostedTransaction& transaction) const {
    return books_
        .transactions[static_cast<std::size_t>(transaction.number - 1)];
  }

  // The trial balance through cycle N (1 to 12; 0: all). With
  // `exported_only`, transactions that cannot be exported are left out.
  TrialBalance trial_balance(int through_cycle,
                             bool exported_only = false) const;
  // The same over every transaction (not only the exported ones), each
  // counted as its record is read: figures kept with JournalKept::kNone
  // give it as well.
  TrialBalance trial_balance_as_read(int through_cycle) const;

  // The account a typed number finds, looked up as the account display looks
  // up: the numeric value of the text, the first index entry of that value.
  // None when no entry has it.
  std::optional<int> look_up(std::string_view typed_number) const;
  // The activity of one chart line, every cycle.
  Activity activity(int account) const;

  // Why a transaction cannot be exported faithfully, in one line: "date
  // "hello" is not a date; plus account is blank". Empty when it can.
  std::string not_exportable(const PostedTransaction& transaction) const;

  // The name shown for a side of a transaction: the account's name as
  // stored, or "Accounts not on file".
  std::string_view side_name(const std::optional<int>& line) const;

 private:
  // The first chart line of an account number's value (that of its first
  // index entry); none when no entry has it.
  std::optional<int> first_line_of(float value) const;
  // The chart line a side's account number posts to; none: not on file.
  std::optional<int> side_line(std::string_view number) const;
  // The amount, cycle and sides of transaction i (from 0) as counted: a
  // plain amount is the one already read into `posted`, any other is read
  // here.
  void count_transaction(std::size_t i, PostedTransaction& posted) const;
  // The trial balance's lines with their openings, nothing posted yet.
  TrialBalance opened_balance(int through_cycle) const;
  // Posts one transaction to the lines of a trial balance.
  static void post(TrialBalance& balance, const PostedTransaction& posted);
  // The closing balances and the totals of a trial balance posted whole.
  static void close(TrialBalance& balance);

  LoadedBooks books_;
  int places_ = 2;
  std::vector<ChartAccount> accounts_;
  std::vector<PostedTransaction> transactions_;
  // The chart line of each index position, for the look-up.
  std::vector<int> line_of_position_;
  // The first chart line of each small whole number (-1: none); the
  // numbers within the range in listing order, for any other.
  std::vector<int> first_line_direct_;
  std::vector<float> listed_numbers_;
};

}  // namespace tallix

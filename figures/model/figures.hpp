#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figures/model/activity.hpp"
#include "figures/model/amount.hpp"
#include "figures/model/calendar_date.hpp"
#include "figures/model/chart.hpp"
#include "figures/model/loaded_books.hpp"
#include "figures/model/posted_journal.hpp"
#include "figures/model/trial_balance.hpp"

namespace tallix {

// Every figure of one set of books, computed once for every front end: the
// books as read, the chart, the posted journal, and from them the trial
// balance and an account's activity on request.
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

  const Chart& chart() const { return chart_; }
  // The chart in listing order: by account number, equal numbers in index
  // order, numbers beyond the range last.
  const std::vector<ChartAccount>& accounts() const {
    return chart_.accounts();
  }
  // The account of one line of the chart.
  const ChartAccount& account(ChartLine line) const { return chart_[line]; }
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
  // Every transaction counted as the trial balance counts it (amount, cycle
  // and sides; no date), one after another as its record is read, none
  // kept: figures kept with JournalKept::kNone give them as well. A
  // transaction is good only during its call.
  void for_each_counted(
      const std::function<void(const PostedTransaction&)>& each) const;

  // The account a typed number finds, looked up as the account display looks
  // up: the numeric value of the text, the first index entry of that value.
  // None when no entry has it.
  std::optional<ChartLine> look_up(std::string_view typed_number) const {
    return chart_.look_up(typed_number);
  }
  // The activity of one chart line, every cycle.
  Activity activity(ChartLine account) const {
    return activity_of(books_, chart_, transactions_, account);
  }

  // Why a transaction cannot be exported faithfully, in one line: "date
  // "hello" is not a date; plus account is blank". Empty when it can.
  std::string not_exportable(const PostedTransaction& transaction) const {
    return tallix::not_exportable(books_, chart_, transaction);
  }

  // The name shown for a side of a transaction: the account's name as
  // stored, or "Accounts not on file".
  std::string_view side_name(const std::optional<ChartLine>& line) const {
    return chart_.side_name(line);
  }

 private:
  LoadedBooks books_;
  int places_ = 2;
  Chart chart_;
  std::vector<PostedTransaction> transactions_;
};

}  // namespace tallix

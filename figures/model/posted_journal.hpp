#pragma once

#include <optional>
#include <string>
#include <vector>

#include "figures/model/amount.hpp"
#include "figures/model/calendar_date.hpp"
#include "figures/model/chart.hpp"
#include "figures/model/loaded_books.hpp"

namespace tallix {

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
  // The chart line each side posts to; none: "Accounts not on file".
  std::optional<ChartLine> plus_line;
  std::optional<ChartLine> minus_line;
  // Whether it can be exported faithfully: it has a date, and each side an
  // account found through a sound index entry (Figures::not_exportable says
  // why not).
  bool exportable() const {
    return date && plus_line && minus_line && !plus_damaged && !minus_damaged;
  }
  // Cycle 1 to N (N from 1 to 12); 0 takes every transaction.
  bool within_cycle(int through_cycle) const;
};

// What the figures keep of the journal: every transaction as posted, or
// none (for a front end that only wants the trial balance as read, which
// then takes no memory for them).
enum class JournalKept { kPosted, kNone };

// The amount, cycle and sides of transaction i (from 0) of the books as
// counted: a plain amount is the one already read into `posted`, any other
// is read here to `places`.
void count_transaction(const LoadedBooks& books, const Chart& chart,
                       std::size_t i, int places, PostedTransaction& posted);

// Posts transactions 1 to transaction_count to the chart: each of
// `posted` comes with its number and, when plain, its amount as read
// already (the books' places are known only once every amount is read).
void post_journal(const LoadedBooks& books, const Chart& chart, int places,
                  std::vector<PostedTransaction>& posted);

// Why a transaction cannot be exported faithfully, in one line: "date
// "hello" is not a date; plus account is blank". Empty when it can.
std::string not_exportable(const LoadedBooks& books, const Chart& chart,
                           const PostedTransaction& transaction);

}  // namespace tallix

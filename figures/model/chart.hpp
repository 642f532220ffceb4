#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "books/account_kind.hpp"
#include "figures/model/account_record_view.hpp"
#include "figures/model/amount.hpp"
#include "figures/model/loaded_books.hpp"

namespace tallix {

// The names of the two lines that are no account of the chart.
inline constexpr std::string_view kNotOnFileLine = "Accounts not on file";
inline constexpr std::string_view kOpeningEquityLine = "Opening balance equity";
inline constexpr std::string_view kDeletedMark = "**DELETED**";

// A line of the chart: its place in the listing order, from 0. The chart,
// a trial balance's accounts and the names of an export are all in that
// order, so a line finds its entry in each.
class ChartLine {
 public:
  constexpr ChartLine() = default;
  constexpr explicit ChartLine(int at) : at_(at) {}
  constexpr int at() const { return at_; }
  constexpr explicit operator std::size_t() const {
    return static_cast<std::size_t>(at_);
  }
  friend constexpr auto operator<=>(ChartLine, ChartLine) = default;

 private:
  int at_ = 0;
};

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
  // A liability by its number that the equity range of the books makes the
  // owner's equity: counted as a liability (credit normal) everywhere but
  // in the balance sheet's sections and the exports' names.
  bool equity = false;
  // An earlier entry has the same number: the look-up never finds this one.
  bool never_found = false;
  bool deleted() const { return account.deleted(); }
  bool title() const { return account.title(); }
  // The beginning balance: a debit for assets, expenses and numbers of no
  // type, a credit for liabilities and income; debit positive.
  Amount opening;
};

// The chart of accounts in listing order (by account number, equal numbers
// in index order, numbers beyond the range last), and the look-ups that
// lead from an account number to its line.
class Chart {
 public:
  Chart() = default;
  // The chart of books read; `beginning` holds the beginning balance of
  // each account record already read when it is plain, and any other is
  // read here to `places`.
  Chart(const LoadedBooks& books,
        const std::vector<std::optional<Amount>>& beginning, int places);

  const std::vector<ChartAccount>& accounts() const { return accounts_; }
  const ChartAccount& operator[](ChartLine line) const {
    return accounts_[static_cast<std::size_t>(line)];
  }

  // The account a typed number finds, looked up as the account display
  // looks up: the numeric value of the text, the first index entry of that
  // value. None when no entry has it.
  std::optional<ChartLine> look_up(std::string_view typed_number) const;
  // The first line of an account number's value (that of its first index
  // entry); none when no entry has it.
  std::optional<ChartLine> first_line_of(float value) const;
  // The line a side's account number posts to; none: not on file.
  std::optional<ChartLine> side_line(std::string_view number) const;
  // The name shown for a side of a transaction: the account's name as
  // stored, or "Accounts not on file".
  std::string_view side_name(const std::optional<ChartLine>& line) const;

 private:
  std::vector<ChartAccount> accounts_;
  // The line of each index position, for the look-up.
  std::vector<int> line_of_position_;
  // The first line of each small whole number (-1: none); the numbers
  // within the range in listing order, for any other.
  std::vector<int> first_line_direct_;
  std::vector<float> listed_numbers_;
};

}  // namespace tallix

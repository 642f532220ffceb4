#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "books/transaction_record.hpp"

namespace tallix {

// A transaction's two lines in a listing of transactions (the activity
// report, the auto-journal listing, the import's listing), in code page
// 437, laid out once here (inline: the activity report lays out 9999 of
// them): each line as its fields, each field at its
// column. A device prints them with a tab to each column; a line of text is
// made of them by `put_listing_fields`.

// One field of a listing line: its text and the column (from 1) it starts
// at; in a line of text it is cut or padded to `width` (kAsGiven: neither).
struct ListingField {
  static constexpr std::size_t kAsGiven = std::string_view::npos;

  int column = 1;
  std::string_view text;
  std::size_t width = kAsGiven;
};

// Line A: the number in the printed number form (`printed_number`) from
// column 1, then the description at 10, the amount at 40, the date at 60 and
// the cycle at 70, each of its field's width (a field as stored already has
// it).
inline std::array<ListingField, 5> transaction_line_a(
    std::string_view printed_number, const TransactionView& transaction) {
  using F = TransactionField;
  const auto width_of = [](F field) {
    return static_cast<std::size_t>(kTransactionLayout.width(field));
  };
  return {{
      {1, printed_number},
      {10, transaction.description, width_of(F::kDescription)},
      {40, transaction.amount, width_of(F::kAmount)},
      {60, transaction.date, width_of(F::kDate)},
      {70, transaction.cycle, width_of(F::kCycle)},
  }};
}

// Line B: the plus side at 10 and the minus side at 40, each an account
// number and the name shown beside it, as given.
inline std::array<ListingField, 2> transaction_line_b(
    std::string_view plus_side, std::string_view minus_side) {
  return {{{10, plus_side}, {40, minus_side}}};
}

// The fields as one line of text, into `line` (its room serves one
// transaction after the other): blanks up to each field's column, then the
// field.
template <std::size_t N>
void put_listing_fields(std::string& line,
                        const std::array<ListingField, N>& fields) {
  line.clear();
  for (const ListingField& field : fields) {
    const auto column = static_cast<std::size_t>(field.column);
    if (line.size() + 1 < column) line.resize(column - 1, ' ');
    const std::string_view kept = field.text.substr(0, field.width);
    line += kept;
    if (field.width != ListingField::kAsGiven) {
      line.append(field.width - kept.size(), ' ');
    }
  }
}

}  // namespace tallix

#include "books/transaction_listing_lines.hpp"

#include "common/machine/number_text.hpp"

namespace tallix {

namespace {

// Blanks up to a column (from 1), as a tab stop of the listing.
void tab_to(std::string& line, std::size_t column) {
  if (line.size() < column - 1) line.resize(column - 1, ' ');
}

// A field cut or padded to its width in the record.
void append_field(std::string& line, std::string_view text,
                  TransactionField field) {
  const auto width = static_cast<std::size_t>(kTransactionLayout.width(field));
  const std::string_view kept = text.substr(0, width);
  line += kept;
  line.append(width - kept.size(), ' ');
}

}  // namespace

void transaction_line_a(std::string& line, int number,
                        const TransactionView& transaction) {
  line.assign(printed_number(static_cast<float>(number)));
  tab_to(line, 10);
  append_field(line, transaction.description, TransactionField::kDescription);
  tab_to(line, 40);
  append_field(line, transaction.amount, TransactionField::kAmount);
  tab_to(line, 60);
  append_field(line, transaction.date, TransactionField::kDate);
  tab_to(line, 70);
  append_field(line, transaction.cycle, TransactionField::kCycle);
}

void transaction_line_b(std::string& line, std::string_view plus_side,
                        std::string_view minus_side) {
  line.clear();
  tab_to(line, 10);
  line += plus_side;
  tab_to(line, 40);
  line += minus_side;
}

}  // namespace tallix

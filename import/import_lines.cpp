/*
 * Lays out one transaction as the two text lines of a listing. Each line grows left to right: it
 * is filled with blanks up to a column, then a field of fixed width is added.
 */
#include "import/import_lines.hpp"

#include "common/machine/number_text.hpp"

namespace tallix {

namespace {

// Writes blanks up to a column (from 1), as a tab stop of the listing.
void tab_to(std::string& line, std::size_t column) {
  // Column 10 needs 9 characters before it; a line already longer stays as it is. Column 0 would
  // wrap round.
  if (line.size() < column - 1) line.resize(column - 1, ' ');
}

// Longer text is cut, so no field runs past its width.
std::string padded(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

}  // namespace

std::string report_line_a(int number, const Transaction& transaction) {
  std::string line = printed_number(static_cast<float>(number));
  tab_to(line, 10);
  line += padded(transaction.description, 20);
  tab_to(line, 40);
  line += padded(transaction.amount, 10);
  tab_to(line, 60);
  line += padded(transaction.date, 10);
  tab_to(line, 70);
  line += padded(transaction.cycle, 3);
  return line;
}

std::string report_line_b(const Transaction& transaction,
                          std::string_view plus_name,
                          std::string_view minus_name) {
  std::string line;
  tab_to(line, 10);
  line += padded(transaction.plus_account, 4) + " " + padded(plus_name, 16);
  tab_to(line, 40);
  line += padded(transaction.minus_account, 4) + " " + padded(minus_name, 16);
  return line;
}

}  // namespace tallix

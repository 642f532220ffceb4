#include "import/import_lines.hpp"

#include "books/transaction_listing_lines.hpp"
#include "common/machine/number_text.hpp"

namespace tallix {

namespace {

// A side as the import lists it: the account number in its 4 characters, a
// blank and the name cut or padded to 16.
std::string listed_side(std::string_view number, std::string_view name) {
  constexpr std::size_t kNumberWidth = 4;
  constexpr std::size_t kNameWidth = 16;
  std::string side(number.substr(0, kNumberWidth));
  side.resize(kNumberWidth, ' ');
  side += ' ';
  side += name.substr(0, kNameWidth);
  side.resize(kNumberWidth + 1 + kNameWidth, ' ');
  return side;
}

}  // namespace

std::string report_line_a(int number, const Transaction& transaction) {
  const std::string shown_number = printed_number(static_cast<float>(number));
  std::string line;
  put_listing_fields(line,
                     transaction_line_a(shown_number, view_of(transaction)));
  return line;
}

std::string report_line_b(const Transaction& transaction,
                          std::string_view plus_name,
                          std::string_view minus_name) {
  const std::string plus = listed_side(transaction.plus_account, plus_name);
  const std::string minus = listed_side(transaction.minus_account, minus_name);
  std::string line;
  put_listing_fields(line, transaction_line_b(plus, minus));
  return line;
}

}  // namespace tallix

/*
 * Turns a bank statement into its fixed-width record and back. Encoding checks nothing itself;
 * decoding does, and answers a record it can't accept with a default BankStatement instead of an
 * error.
 */
#include "books/bank_statement_record.hpp"

#include <optional>

#include "books/plain_decimal.hpp"
#include "books/record_number_text.hpp"

namespace tallix {

std::string encode_bank_statement(const BankStatement& statement) {
  // The values are matched to the layout's fields by position, so their order here matters; the
  // last field is left empty.
  return kBankStatementLayout.encode(
      {statement.account, record_number_text(statement.number, 4),
       statement.ending_date, statement.opening, statement.ending,
       record_number_text(statement.cycle, 3), ""});
}

BankStatement decode_bank_statement(std::string_view record) {
  if (record.size() != kBankStatementRecordLength) return {};
  const auto field = [record](BankStatementField f) {
    return kBankStatementLayout.field_of(record, f);
  };
  const std::optional<int> number =
      record_number_value(field(BankStatementField::kNumber));
  const std::string_view account =
      without_blanks_around(field(BankStatementField::kAccount));
  const std::string_view opening =
      without_blanks_around(field(BankStatementField::kOpening));
  const std::string_view ending =
      without_blanks_around(field(BankStatementField::kEnding));
  // Number, account and both amounts must be there, and the amounts must be plain decimals; a
  // blank ending date is accepted.
  if (!number || account.empty() || opening.empty() || ending.empty() ||
      !is_plain_decimal(opening) || !is_plain_decimal(ending)) {
    return {};
  }
  BankStatement statement;
  statement.account = std::string(account);
  statement.number = *number;
  statement.ending_date = std::string(
      without_blanks_around(field(BankStatementField::kEndingDate)));
  statement.opening = std::string(opening);
  statement.ending = std::string(ending);
  // An unreadable cycle becomes 0 and doesn't reject the record, unlike an unreadable statement
  // number.
  statement.cycle =
      record_number_value(field(BankStatementField::kCycle)).value_or(0);
  return statement;
}

}  // namespace tallix

#include "books/bank_statement_record.hpp"

#include <optional>

#include "books/plain_decimal.hpp"
#include "books/record_number_text.hpp"

namespace tallix {

namespace {

std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string encode_bank_statement(const BankStatement& statement) {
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
  const std::string_view account = trimmed(field(BankStatementField::kAccount));
  const std::string_view opening = trimmed(field(BankStatementField::kOpening));
  const std::string_view ending = trimmed(field(BankStatementField::kEnding));
  if (!number || account.empty() || opening.empty() || ending.empty() ||
      !is_plain_decimal(opening) || !is_plain_decimal(ending)) {
    return {};
  }
  BankStatement statement;
  statement.account = std::string(account);
  statement.number = *number;
  statement.ending_date =
      std::string(trimmed(field(BankStatementField::kEndingDate)));
  statement.opening = std::string(opening);
  statement.ending = std::string(ending);
  statement.cycle =
      record_number_value(field(BankStatementField::kCycle)).value_or(0);
  return statement;
}

}  // namespace tallix

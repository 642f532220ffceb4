/*
 * Turns an item brought forward into its fixed-width record and back, and tells in words why a
 * record is no item. Decoding and the fault text apply the same tests to length, account, amount,
 * mark and a reconciled item's statement, so a test changed in one must be changed in the other.
 * They part over a record of blanks or zero bytes, which decodes to no item and yet has no fault.
 */
#include "books/brought_forward_record.hpp"

#include <optional>

#include "books/plain_decimal.hpp"
#include "books/record_number_text.hpp"

namespace tallix {

std::string encode_brought_forward(const BroughtForward& item) {
  // A year or transaction of 0 is left empty instead of being written as a number. The statement's
  // number goes in only under the mark R, so one still held by an item of another status is not
  // stored.
  return kBroughtForwardLayout.encode(
      {item.account, item.date, item.description, item.amount,
       item.year > 0 ? record_number_text(item.year, 4) : std::string(),
       item.transaction > 0 ? record_number_text(item.transaction, 5)
                            : std::string(),
       mark_status_text(item.status),
       item.status == MarkStatus::kReconciled
           ? record_number_text(item.statement, 4)
           : std::string(),
       ""});
}

BroughtForward decode_brought_forward(std::string_view record) {
  if (record.size() != kBroughtForwardRecordLength) return {};
  const auto field = [record](BroughtForwardField f) {
    return kBroughtForwardLayout.field_of(record, f);
  };
  const std::string_view account =
      without_blanks_around(field(BroughtForwardField::kAccount));
  const std::string_view amount =
      without_blanks_around(field(BroughtForwardField::kAmount));
  const std::string_view status = field(BroughtForwardField::kStatus);
  if (account.empty() || amount.empty() || !is_plain_decimal(amount) ||
      (status != " " && status != "C" && status != "R")) {
    return {};
  }
  BroughtForward item;
  item.account = std::string(account);
  item.date =
      std::string(without_blanks_around(field(BroughtForwardField::kDate)));
  item.description = std::string(
      without_blanks_around(field(BroughtForwardField::kDescription)));
  item.amount = std::string(amount);
  item.year =
      record_number_value(field(BroughtForwardField::kYear)).value_or(0);
  item.transaction =
      record_number_value(field(BroughtForwardField::kTransaction)).value_or(0);
  item.status = status == "C"   ? MarkStatus::kCleared
                : status == "R" ? MarkStatus::kReconciled
                                : MarkStatus::kUncleared;
  // A year or transaction that does not read as a number falls back to 0, but an unreadable
  // statement number voids the whole item, since a reconciled item has to name its statement.
  if (item.status == MarkStatus::kReconciled) {
    const std::optional<int> statement =
        record_number_value(field(BroughtForwardField::kStatement));
    if (!statement) return {};
    item.statement = *statement;
  }
  return item;
}

std::optional<std::string> brought_forward_fault(std::string_view record) {
  // The length 2 is stated because the set holds a zero byte, where a view made from the literal
  // alone would end. An empty record also leaves here, before the length test.
  if (record.find_first_not_of(std::string_view(" \0", 2)) ==
      std::string_view::npos) {
    return std::nullopt;
  }
  if (record.size() != kBroughtForwardRecordLength) {
    return "it is cut short at " + std::to_string(record.size()) + " bytes";
  }
  const auto field = [record](BroughtForwardField f) {
    return kBroughtForwardLayout.field_of(record, f);
  };
  const std::string_view amount =
      without_blanks_around(field(BroughtForwardField::kAmount));
  const std::string_view status = field(BroughtForwardField::kStatus);
  if (without_blanks_around(field(BroughtForwardField::kAccount)).empty()) {
    return std::string("it names no account");
  }
  if (amount.empty()) return std::string("it holds no amount");
  if (!is_plain_decimal(amount)) {
    return "its amount \"" + std::string(amount) + "\" is no plain decimal";
  }
  if (status != " " && status != "C" && status != "R") {
    return "its mark \"" + std::string(status) + "\" is none of blank, C and R";
  }
  if (status == "R" &&
      !record_number_value(field(BroughtForwardField::kStatement))) {
    return "it is reconciled on no statement's number (\"" +
           std::string(field(BroughtForwardField::kStatement)) + "\")";
  }
  return std::nullopt;
}

}  // namespace tallix

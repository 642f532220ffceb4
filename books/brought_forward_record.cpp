#include "books/brought_forward_record.hpp"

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

std::string_view status_text(MarkStatus status) {
  switch (status) {
    case MarkStatus::kCleared:
      return "C";
    case MarkStatus::kReconciled:
      return "R";
    case MarkStatus::kUncleared:
      break;
  }
  return " ";
}

}  // namespace

std::string encode_brought_forward(const BroughtForward& item) {
  std::string record;
  record.reserve(kBroughtForwardRecordLength);
  const auto put = [&record](BroughtForwardField field, std::string_view text) {
    const auto width =
        static_cast<std::size_t>(kBroughtForwardLayout.width(field));
    const std::string_view kept = text.substr(0, width);
    record += kept;
    record.append(width - kept.size(), ' ');
  };
  put(BroughtForwardField::kAccount, item.account);
  put(BroughtForwardField::kDate, item.date);
  put(BroughtForwardField::kDescription, item.description);
  put(BroughtForwardField::kAmount, item.amount);
  put(BroughtForwardField::kYear,
      item.year > 0 ? record_number_text(item.year, 4) : std::string());
  put(BroughtForwardField::kTransaction,
      item.transaction > 0 ? record_number_text(item.transaction, 5)
                           : std::string());
  put(BroughtForwardField::kStatus, status_text(item.status));
  put(BroughtForwardField::kStatement,
      item.status == MarkStatus::kReconciled
          ? record_number_text(item.statement, 4)
          : std::string());
  put(BroughtForwardField::kSpare, "");
  return record;
}

BroughtForward decode_brought_forward(std::string_view record) {
  if (record.size() != kBroughtForwardRecordLength) return {};
  const auto field = [record](BroughtForwardField f) {
    return kBroughtForwardLayout.field_of(record, f);
  };
  const std::string_view account =
      trimmed(field(BroughtForwardField::kAccount));
  const std::string_view amount = trimmed(field(BroughtForwardField::kAmount));
  const std::string_view status = field(BroughtForwardField::kStatus);
  if (account.empty() || amount.empty() || !is_plain_decimal(amount) ||
      (status != " " && status != "C" && status != "R")) {
    return {};
  }
  BroughtForward item;
  item.account = std::string(account);
  item.date = std::string(trimmed(field(BroughtForwardField::kDate)));
  item.description =
      std::string(trimmed(field(BroughtForwardField::kDescription)));
  item.amount = std::string(amount);
  item.year =
      record_number_value(field(BroughtForwardField::kYear)).value_or(0);
  item.transaction =
      record_number_value(field(BroughtForwardField::kTransaction)).value_or(0);
  item.status = status == "C"   ? MarkStatus::kCleared
                : status == "R" ? MarkStatus::kReconciled
                                : MarkStatus::kUncleared;
  if (item.status == MarkStatus::kReconciled) {
    const std::optional<int> statement =
        record_number_value(field(BroughtForwardField::kStatement));
    if (!statement) return {};
    item.statement = *statement;
  }
  return item;
}

}  // namespace tallix

/*
 * Turns a reconciliation mark into the bytes of its record and back, and computes the fingerprint
 * of a transaction that a mark can carry. Encoding formats the fields in the order of the layout.
 * Decoding checks them first, and a record that fails a check comes back as a default mark, whose
 * transaction is 0, so callers test that number instead of catching an error.
 */
#include "books/reconcile_mark_record.hpp"

#include <array>
#include <optional>

#include "books/record_number_text.hpp"

namespace tallix {

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// Fills the text from its last digit backwards, four bits at a time: 0x2F gives "0000002F".
std::string hex_of(std::uint32_t value) {
  std::string text(8, '0');
  for (int i = 7; i >= 0; --i) {
    text[static_cast<std::size_t>(i)] = kHexDigits[value & 0xFU];
    value >>= 4U;
  }
  return text;
}

// Takes just the form hex_of writes, eight digits with capital letters: "0000002f" gives none.
std::optional<std::uint32_t> hex_value(std::string_view text) {
  if (text.size() != 8) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : text) {
    const std::size_t digit = kHexDigits.find(c);
    if (digit == std::string_view::npos) return std::nullopt;
    value = (value << 4U) | static_cast<std::uint32_t>(digit);
  }
  return value;
}

// A blank is a real status here, so an empty record passes this test and is turned away by its
// transaction number and fingerprint instead.
std::optional<MarkStatus> status_of(std::string_view text) {
  if (text == " ") return MarkStatus::kUncleared;
  if (text == "C") return MarkStatus::kCleared;
  if (text == "R") return MarkStatus::kReconciled;
  return std::nullopt;
}

}  // namespace

std::string_view mark_status_text(MarkStatus status) {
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

// Transaction 3 has its plus side in record 5 and its minus side in record 6.
int mark_record_number(int transaction, TransactionSide side) {
  return 2 * transaction - (side == TransactionSide::kPlus ? 1 : 0);
}

std::string encode_reconcile_mark(const ReconcileMark& mark) {
  return kReconcileMarkLayout.encode(
      {mark.account, mark_status_text(mark.status),
       mark.statement > 0 ? record_number_text(mark.statement, 4)
                          : std::string(),
       hex_of(mark.fingerprint), record_number_text(mark.transaction, 5),
       mark.side == TransactionSide::kPlus ? "+" : "-", ""});
}

ReconcileMark decode_reconcile_mark(std::string_view record) {
  if (record.size() != kReconcileMarkRecordLength) return {};
  const auto field = [record](ReconcileMarkField f) {
    return kReconcileMarkLayout.field_of(record, f);
  };
  const std::optional<int> transaction =
      record_number_value(field(ReconcileMarkField::kTransaction));
  const std::optional<MarkStatus> status =
      status_of(field(ReconcileMarkField::kStatus));
  const std::optional<std::uint32_t> fingerprint =
      hex_value(field(ReconcileMarkField::kFingerprint));
  const std::string_view side = field(ReconcileMarkField::kSide);
  if (!transaction || !status || !fingerprint || (side != "+" && side != "-")) {
    return {};
  }
  ReconcileMark mark;
  mark.transaction = *transaction;
  mark.side = side == "+" ? TransactionSide::kPlus : TransactionSide::kMinus;
  const std::string_view account = field(ReconcileMarkField::kAccount);
  // For an account of blanks only, the search gives npos, and npos + 1 wraps to 0, so the account
  // becomes empty.
  mark.account =
      std::string(account.substr(0, account.find_last_not_of(' ') + 1));
  mark.status = *status;
  mark.fingerprint = *fingerprint;
  const std::optional<int> statement =
      record_number_value(field(ReconcileMarkField::kStatement));
  // A reconciled side must name its statement; without one the whole record counts as no mark.
  if (*status == MarkStatus::kReconciled) {
    if (!statement) return {};
    mark.statement = *statement;
  } else {
    // Of a side not reconciled the field is read only when it holds a
    // statement's number: blanks (every such mark before corrections kept
    // one) or anything else are no statement.
    mark.statement = statement.value_or(0);
  }
  return mark;
}

// FNV-1a over the fields as the journal stores them.
std::uint32_t transaction_fingerprint(const Transaction& transaction) {
  // The order must follow the layout, because each width below is taken by the same index. Another
  // order would also change the fingerprint and no longer match those already stored in marks.
  const std::array<std::string_view, 6> fields = {
      transaction.description,  transaction.cycle,
      transaction.amount,       transaction.date,
      transaction.plus_account, transaction.minus_account};
  std::uint32_t hash = 2166136261U;
  const auto add = [&hash](unsigned char byte) {
    hash ^= byte;
    // The product wraps at 32 bits, as the hash requires.
    hash *= 16777619U;
  };
  for (std::size_t f = 0; f < fields.size(); ++f) {
    const auto width = static_cast<std::size_t>(kTransactionLayout.widths[f]);
    // Each field counts at its full width, so a short text and the same text padded with blanks
    // give one hash.
    for (std::size_t i = 0; i < width; ++i) {
      add(i < fields[f].size() ? static_cast<unsigned char>(fields[f][i])
                               : static_cast<unsigned char>(' '));
    }
  }
  return hash;
}

}  // namespace tallix

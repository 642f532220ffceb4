#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "books/transaction_record.hpp"
#include "common/records/field_layout.hpp"

namespace tallix {

// The marks of the reconciliation, TLmark.DAT: one record for each side of
// a transaction that names an account being reconciled. The plus side of
// transaction n is record 2n - 1, its minus side record 2n, so a side's
// mark is rewritten in place and never moves. Four records fill a 128-byte
// block, so no record ever lies across two blocks.
inline constexpr const char* kReconcileMarkFileName = "TLmark.DAT";

enum class ReconcileMarkField {
  kAccount = 1,  // the side's account number as the transaction holds it
  kStatus,       // blank: uncleared; "C" cleared; "R" reconciled
  kStatement,    // number text of the statement that reconciled it, or
                 // that a correction took the side off (blank: none)
  kFingerprint,  // eight hex digits of the transaction record when marked
  kTransaction,  // number text of the transaction
  kSide,         // "+" the plus side, "-" the minus side
  kSpare,        // blanks
};
inline constexpr FieldLayout<ReconcileMarkField, 7> kReconcileMarkLayout{
    {4, 1, 4, 8, 5, 1, 9}};
inline constexpr int kReconcileMarkRecordLength =
    kReconcileMarkLayout.record_length();
static_assert(kReconcileMarkRecordLength == 32);

// Which side of a transaction a mark belongs to.
enum class TransactionSide { kPlus, kMinus };

// How far the bank has seen a side.
enum class MarkStatus { kUncleared, kCleared, kReconciled };

// One mark as the program uses it.
struct ReconcileMark {
  int transaction = 0;  // 1 to 9999; 0: the record holds no mark
  TransactionSide side = TransactionSide::kPlus;
  std::string account;  // the side's account number, as stored (4)
  MarkStatus status = MarkStatus::kUncleared;
  // The statement of a reconciled side. Of a side not reconciled, the
  // statement of `account` that a correction took it off (0: none): a
  // mark that still names it tells the statement from one of a closed
  // year, whose marks the year-end close leaves behind.
  int statement = 0;
  std::uint32_t fingerprint = 0;

  friend bool operator==(const ReconcileMark&, const ReconcileMark&) = default;
};

// The record number of a side's mark: 2n - 1 or 2n.
int mark_record_number(int transaction, TransactionSide side);

// A status as a mark's field holds it: "C" cleared, "R" reconciled, " "
// neither.
std::string_view mark_status_text(MarkStatus status);

// The record's bytes of a mark, and a mark from them. A record that holds
// no mark (zero bytes, blanks, or fields that are no mark) decodes with
// transaction 0.
std::string encode_reconcile_mark(const ReconcileMark& mark);
ReconcileMark decode_reconcile_mark(std::string_view record);

template <>
struct RecordCodec<ReconcileMark> {
  static constexpr const auto& kLayout = kReconcileMarkLayout;
  static std::string encode(const ReconcileMark& record) {
    return encode_reconcile_mark(record);
  }
  static ReconcileMark decode(std::string_view record) {
    return decode_reconcile_mark(record);
  }
};

// A digest of the transaction's record as stored (each field cut or padded
// to its width): any change to the transaction changes it.
std::uint32_t transaction_fingerprint(const Transaction& transaction);

}  // namespace tallix

#pragma once

#include <string>
#include <string_view>

#include "common/records/field_layout.hpp"

namespace tallix {

// The journal, TLtran.DAT, holds transaction n as record n; the
// auto-journal copies, TLajor.DAT, the m-th copy as record m. Both share
// the transaction record.
inline constexpr const char* kJournalFileName = "TLtran.DAT";
inline constexpr const char* kAutoJournalFileName = "TLajor.DAT";

enum class TransactionField {
  kDescription = 1,
  kCycle,  // number text of the cycle
  kAmount,
  kDate,
  kPlusAccount,
  kMinusAccount,
};
inline constexpr FieldLayout<TransactionField, 6> kTransactionLayout{
    {20, 3, 10, 10, 4, 4}};
inline constexpr int kTransactionRecordLength =
    kTransactionLayout.record_length();
static_assert(kTransactionRecordLength == 51);

// One transaction record, its fields as stored (or as they are to be
// stored: each is cut or blank-padded to its width).
struct Transaction {
  std::string description;    // 20
  std::string cycle;          // 3: number text of the cycle
  std::string amount;         // 10: as typed, never converted when stored
  std::string date;           // 10: as typed
  std::string plus_account;   // 4: as typed
  std::string minus_account;  // 4: as typed
};

// The same fields seen in the journal's record buffer: good until the next
// read of a transaction, for a listing that reads every one in turn.
struct TransactionView {
  std::string_view description;
  std::string_view cycle;
  std::string_view amount;
  std::string_view date;
  std::string_view plus_account;
  std::string_view minus_account;
};

// The fields of a transaction held whole, seen as a view of them.
inline TransactionView view_of(const Transaction& t) {
  return TransactionView{t.description, t.cycle,        t.amount,
                         t.date,        t.plus_account, t.minus_account};
}

template <>
struct RecordCodec<Transaction> {
  static constexpr const auto& kLayout = kTransactionLayout;
  static std::string encode(const Transaction& t) {
    return kLayout.encode({t.description, t.cycle, t.amount, t.date,
                           t.plus_account, t.minus_account});
  }
  static TransactionView view(std::string_view record) {
    const auto f = kLayout.fields_of(record);
    return TransactionView{f[0], f[1], f[2], f[3], f[4], f[5]};
  }
  static Transaction decode(std::string_view record) {
    const auto f = kLayout.fields_of(record);
    return Transaction{std::string(f[0]), std::string(f[1]), std::string(f[2]),
                       std::string(f[3]), std::string(f[4]), std::string(f[5])};
  }
};

}  // namespace tallix

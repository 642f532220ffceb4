#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "books/reconcile_mark_record.hpp"
#include "common/records/field_layout.hpp"

namespace tallix {

// The items brought forward, TLbfwd.DAT: sides of a reconciled account
// still outstanding at the bank that no transaction of these books holds,
// each with its own mark. The year-end close brings forward every side not
// reconciled at the close, with the closed year and its number there; the
// first reconciliation of an account takes those the bank had before the
// books began. Record k is the k-th item; the first record that holds no
// item ends the file. Two records fill a 128-byte block.
inline constexpr const char* kBroughtForwardFileName = "TLbfwd.DAT";

enum class BroughtForwardField {
  kAccount = 1,  // the account number, without blanks
  kDate,         // MM-DD-YYYY as the closed year held it
  kDescription,  // as the closed year held it
  kAmount,       // plain decimal on the account's normal side, signed
  kYear,         // the closed year; blank for an item entered
  kTransaction,  // its number in the closed year; blank for an item entered
  kStatus,       // blank: uncleared; "C" cleared; "R" reconciled
  kStatement,    // number text of the statement that reconciled it
  kSpare,        // blanks
};
inline constexpr FieldLayout<BroughtForwardField, 9> kBroughtForwardLayout{
    {4, 10, 20, 14, 4, 5, 1, 4, 2}};
inline constexpr int kBroughtForwardRecordLength =
    kBroughtForwardLayout.record_length();
static_assert(kBroughtForwardRecordLength == 64);

// One item brought forward.
struct BroughtForward {
  std::string account;      // 0 accounts: the record holds no item
  std::string date;         // MM-DD-YYYY
  std::string description;  // as held
  std::string amount;       // plain decimal, on the normal side
  int year = 0;             // 0: entered at the first reconciliation
  int transaction = 0;      // 0: entered
  MarkStatus status = MarkStatus::kUncleared;
  int statement = 0;

  friend bool operator==(const BroughtForward&,
                         const BroughtForward&) = default;
};

std::string encode_brought_forward(const BroughtForward& item);
// A record that holds no item (zero bytes, blanks, fields that are no item)
// decodes with an empty account.
BroughtForward decode_brought_forward(std::string_view record);

// Why a record that holds something is no item ("its amount \"12,50\" is
// no plain decimal"); none for an item, and for a record of zero bytes or
// blanks, which holds nothing.
std::optional<std::string> brought_forward_fault(std::string_view record);

template <>
struct RecordCodec<BroughtForward> {
  static constexpr const auto& kLayout = kBroughtForwardLayout;
  static std::string encode(const BroughtForward& record) {
    return encode_brought_forward(record);
  }
  static BroughtForward decode(std::string_view record) {
    return decode_brought_forward(record);
  }
};

}  // namespace tallix

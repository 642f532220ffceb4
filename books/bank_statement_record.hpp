#pragma once

#include <string>
#include <string_view>

#include "common/records/field_layout.hpp"

namespace tallix {

// The finished statements, TLstmt.DAT: record k is the k-th statement
// finished, of whichever account; the first record that holds no statement
// ends the file. A statement's record is the last write of its finish: the
// marks that name a statement not on file are read as cleared. Two records
// fill a 128-byte block.
inline constexpr const char* kBankStatementFileName = "TLstmt.DAT";

enum class BankStatementField {
  kAccount = 1,  // the account number as typed when it was reconciled
  kNumber,       // number text: 1, 2, ... for each account
  kEndingDate,   // MM-DD-YYYY
  kOpening,      // plain decimal: the balance the statement starts from
  kEnding,       // plain decimal: the statement's ending balance
  kCycle,        // number text of the cycle current when it was finished
  kSpare,        // blanks
};
inline constexpr FieldLayout<BankStatementField, 7> kBankStatementLayout{
    {4, 4, 10, 14, 14, 3, 15}};
inline constexpr int kBankStatementRecordLength =
    kBankStatementLayout.record_length();
static_assert(kBankStatementRecordLength == 64);

// One finished statement. The balances are on the account's normal side
// (credit positive for a liability), as plain decimals.
struct BankStatement {
  std::string account;      // the account number, without blanks
  int number = 0;           // 1, 2, ...; 0: the record holds no statement
  std::string ending_date;  // MM-DD-YYYY
  std::string opening;      // plain decimal text
  std::string ending;       // plain decimal text
  int cycle = 0;

  friend bool operator==(const BankStatement&, const BankStatement&) = default;
};

std::string encode_bank_statement(const BankStatement& statement);
// A record that holds no statement decodes with number 0.
BankStatement decode_bank_statement(std::string_view record);

template <>
struct RecordCodec<BankStatement> {
  static constexpr const auto& kLayout = kBankStatementLayout;
  static std::string encode(const BankStatement& record) {
    return encode_bank_statement(record);
  }
  static BankStatement decode(std::string_view record) {
    return decode_bank_statement(record);
  }
};

}  // namespace tallix

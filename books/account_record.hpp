#pragma once

#include <string>
#include <string_view>

#include "common/records/field_layout.hpp"

namespace tallix {

// The account file, TALLIX.dat: record n is the n-th account created.
inline constexpr const char* kAccountFileName = "TALLIX.dat";

enum class AccountField {
  kNumber = 1,        // as typed at creation (at most 4 characters)
  kName,              // as typed
  kBeginningBalance,  // text, never converted
  kFlag,              // see deleted_flag and title_flag
  kSpareAmount,       // "0" at creation, never read
};
inline constexpr FieldLayout<AccountField, 5> kAccountLayout{
    {5, 16, 10, 1, 10}};
inline constexpr int kAccountRecordLength = kAccountLayout.record_length();
static_assert(kAccountRecordLength == 42);

// The account record's flag: "D" or "d" marks a deleted account, "T" or
// "t" a title account; any other text an ordinary one.
inline bool deleted_flag(std::string_view flag) {
  return flag == "D" || flag == "d";
}
inline bool title_flag(std::string_view flag) {
  return flag == "T" || flag == "t";
}

// One account record of TALLIX.dat, its fields as stored.
struct Account {
  std::string number;             // 5: as typed at creation
  std::string name;               // 16
  std::string beginning_balance;  // 10: text, never converted
  std::string flag;               // 1: D/d deleted, T/t title
  std::string spare_amount;       // 10

  bool deleted() const { return deleted_flag(flag); }
  bool title() const { return title_flag(flag); }
};

template <>
struct RecordCodec<Account> {
  static constexpr const auto& kLayout = kAccountLayout;
  static std::string encode(const Account& account) {
    return kLayout.encode({account.number, account.name,
                           account.beginning_balance, account.flag,
                           account.spare_amount});
  }
  static Account decode(std::string_view record) {
    const auto f = kLayout.fields_of(record);
    return Account{std::string(f[0]), std::string(f[1]), std::string(f[2]),
                   std::string(f[3]), std::string(f[4])};
  }
};

}  // namespace tallix

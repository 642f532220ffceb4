#pragma once

// The records of the data files byte by byte, as the programs write them:
// an account, an index entry and a transaction.

#include <cstddef>
#include <string>
#include <string_view>

#include "support/text.hpp"

namespace tallix::testing {

// The 42 bytes of an account record: number, name, beginning balance and
// flag as typed, the balance carried at 0.
inline std::string account_record(std::string_view number,
                                  std::string_view name,
                                  std::string_view balance = "",
                                  std::string_view flag = "") {
  return padded(number, 5) + padded(name, 16) + padded(balance, 10) +
         padded(flag, 1) + padded("0", 10);
}

// The number text of a record number, as an index entry holds it: a blank
// for the sign, then the digits. (Appended, not "literal" + std::string, of
// which g++ 12 at -O3 warns falsely: GCC bug 105329.)
inline std::string record_number_text(std::size_t record) {
  std::string text(1, ' ');
  text += std::to_string(record);
  return text;
}

// The 10 bytes of an index entry: the account number and its record number.
inline std::string index_record(std::string_view number,
                                std::string_view record) {
  return padded(number, 5) + padded(record, 5);
}

struct TransactionValues {
  std::string description;
  std::string cycle = " 3";
  std::string amount;
  std::string date = "03-01-1986";
  std::string plus_account;
  std::string minus_account;
};

// The 51 bytes of one transaction record.
inline std::string transaction_record(const TransactionValues& t) {
  return padded(t.description, 20) + padded(t.cycle, 3) + padded(t.amount, 10) +
         padded(t.date, 10) + padded(t.plus_account, 4) +
         padded(t.minus_account, 4);
}

}  // namespace tallix::testing

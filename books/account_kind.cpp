/*
 * Derives an account's kind from its number, and the type word and balance side from that kind,
 * keeping no state.
 */
#include "books/account_kind.hpp"

namespace tallix {

AccountKind account_kind(float number) {
  // Neighbouring ranges overlap between whole numbers: 1000.5 passes this test and the next, and
  // is an asset because this one comes first. A NaN fails all four.
  if (number > 0 && number < 1001) return AccountKind::kAsset;
  if (number > 1000 && number < 2001) return AccountKind::kLiability;
  if (number > 2000 && number < 3001) return AccountKind::kIncome;
  if (number > 3000 && number < 4001) return AccountKind::kExpense;
  return AccountKind::kNone;
}

std::string_view type_word(AccountKind kind) {
  switch (kind) {
    case AccountKind::kAsset:
      return "ASSET";
    case AccountKind::kLiability:
      return "LIABILITY";
    case AccountKind::kIncome:
      return "INCOME";
    case AccountKind::kExpense:
      return "EXPENSE";
    case AccountKind::kNone:
      break;
  }
  return "";
}

bool credit_kind(AccountKind kind) {
  return kind == AccountKind::kLiability || kind == AccountKind::kIncome;
}

}  // namespace tallix

#pragma once

#include <string_view>

namespace tallix {

// The kind of an account follows from its number alone; it is never
// stored. The ranges, the first match winning: above 0 to 1000 assets,
// to 2000 liabilities, to 3000 income, to 4000 expenses; any other number
// has no kind.
enum class AccountKind { kNone, kAsset, kLiability, kIncome, kExpense };

AccountKind account_kind(float number);

// "ASSET", "LIABILITY", "INCOME", "EXPENSE"; empty for no kind.
std::string_view type_word(AccountKind kind);

// Liabilities and income keep their balance on the credit side; assets,
// expenses and numbers of no kind on the debit side.
bool credit_kind(AccountKind kind);

}  // namespace tallix

#include "books/account_kind.hpp"

#include <gtest/gtest.h>

namespace tallix::testing {
namespace {

struct KindCase {
  float number;
  AccountKind kind;
  const char* word;
  bool credit;
};

// The edges of each range, and numbers of no kind (0, fractions past 4000,
// negatives), which keep their balance on the debit side.
TEST(AccountKind, TheNumberGivesTheKindAndTheKindItsWordAndSide) {
  const KindCase cases[] = {
      {0.5F, AccountKind::kAsset, "ASSET", false},
      {1000.0F, AccountKind::kAsset, "ASSET", false},
      {1000.5F, AccountKind::kAsset, "ASSET", false},
      {1001.0F, AccountKind::kLiability, "LIABILITY", true},
      {2000.0F, AccountKind::kLiability, "LIABILITY", true},
      {2001.0F, AccountKind::kIncome, "INCOME", true},
      {3001.0F, AccountKind::kExpense, "EXPENSE", false},
      {4000.9F, AccountKind::kExpense, "EXPENSE", false},
      {4001.0F, AccountKind::kNone, "", false},
      {0.0F, AccountKind::kNone, "", false},
      {-5.0F, AccountKind::kNone, "", false},
  };
  for (const KindCase& c : cases) {
    EXPECT_EQ(account_kind(c.number), c.kind) << c.number;
    EXPECT_EQ(type_word(c.kind), c.word) << c.number;
    EXPECT_EQ(credit_kind(c.kind), c.credit) << c.number;
  }
}

}  // namespace
}  // namespace tallix::testing

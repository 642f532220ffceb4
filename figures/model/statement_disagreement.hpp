#pragma once

#include <cstddef>
#include <vector>

#include "figures/model/amount.hpp"

namespace tallix {

struct AccountReconciliation;

// A finished statement whose reconciled sides no longer add up to its
// ending balance: a side reconciled on it was corrected since, its amount
// changed, or taken off the statement with its account changed.
struct StatementDisagreement {
  int statement = 0;
  std::size_t place = 0;  // in the account's statements
  Amount made;    // the statement's opening and the sides reconciled on it
  Amount ending;  // as the statement was finished

  // What an adjustment reconciled on the statement has to raise its sides
  // by (negative: to lower them).
  Amount difference() const { return ending - made; }
};

// The account's statements that disagree, in the order they were finished.
// A statement is added up only while a mark on file names it: a side
// reconciled on it, or one a correction took off it (the year-end close
// keeps the statements and starts the marks afresh, so that a closed
// year's statements are named by none).
std::vector<StatementDisagreement> statement_disagreements(
    const AccountReconciliation& account);

}  // namespace tallix

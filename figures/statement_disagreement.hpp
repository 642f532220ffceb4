#pragma once

#include <cstddef>
#include <vector>

#include "figures/amount.hpp"

namespace tallix {

struct AccountReconciliation;

// A finished statement whose reconciled sides no longer add up to its
// ending balance: a side reconciled on it was corrected since, and the
// correction dropped it back to uncleared.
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
// A statement is added up only while a side reconciled on it is on file
// (the year-end close keeps the statements and starts the marks afresh).
std::vector<StatementDisagreement> statement_disagreements(
    const AccountReconciliation& account);

}  // namespace tallix

/*
 * Adds up each statement that a mark still names, its opening plus the sides reconciled on it, and
 * reports those whose sum is not the stored ending.
 */
#include "figures/model/statement_disagreement.hpp"

#include <map>
#include <string>

#include "figures/model/reconciliation.hpp"

namespace tallix {

namespace {

Amount amount_of(const std::string& text) {
  return Amount::read_plain(text).value_or(PlainDecimal{}).value;
}

}  // namespace

std::vector<StatementDisagreement> statement_disagreements(
    const AccountReconciliation& account) {
  std::map<int, Amount> reconciled;
  // Naming the key alone puts a zero sum in the map, so a statement whose sides were all taken off
  // is still compared.
  for (const int statement : account.taken_off) reconciled[statement];
  for (const ReconcileSide& side : account.sides) {
    if (side.status == MarkStatus::kReconciled) {
      reconciled[side.statement] += side.amount;
    }
  }
  std::vector<StatementDisagreement> found;
  for (std::size_t i = 0; i < account.statements.size(); ++i) {
    const BankStatement& statement = account.statements[i];
    const auto sides = reconciled.find(statement.number);
    if (sides == reconciled.end()) continue;
    StatementDisagreement made;
    made.statement = statement.number;
    made.place = i;
    // Opening 100.00 with sides of 50.00 and -20.00 makes 130.00; against an ending of 150.00 the
    // difference is 20.00.
    made.made = amount_of(statement.opening) + sides->second;
    made.ending = amount_of(statement.ending);
    if (made.made != made.ending) found.push_back(made);
  }
  return found;
}

}  // namespace tallix

/*
 * Walks the posted journal once, in its own order, keeps the transactions that touch one account
 * and carries a running balance from the opening figure to the closing one.
 */
#include "figures/model/activity.hpp"

namespace tallix {

Activity activity_of(const LoadedBooks& books, const Chart& chart,
                     const std::vector<PostedTransaction>& journal,
                     ChartLine account) {
  Activity activity;
  activity.account = account;
  activity.opening = chart[account].opening;
  Amount balance = activity.opening;
  for (const PostedTransaction& transaction : journal) {
    const bool on_plus = transaction.plus_line == account;
    const bool on_minus = transaction.minus_line == account;
    if (!on_plus && !on_minus) continue;
    ActivityRow row;
    row.transaction = transaction.number;
    row.on_plus = on_plus;
    row.on_minus = on_minus;
    const Transaction record =
        books.transactions[static_cast<std::size_t>(transaction.number - 1)];
    if (on_plus) {
      row.plus = transaction.amount;
      row.other_account = transaction.minus_line;
      row.other_number = record.minus_account;
    }
    if (on_minus) {
      row.minus = transaction.amount;
      // With the account on both sides, the plus branch has already named it as its own other
      // side.
      if (!on_plus) {
        row.other_account = transaction.plus_line;
        row.other_number = record.plus_account;
      }
    }
    // From an opening of 100.00, a plus of 25.00 gives 125.00 and a minus of 40.00 then 85.00; the
    // same amount on both sides cancels out.
    balance += row.plus;
    balance -= row.minus;
    row.balance = balance;
    activity.rows.push_back(std::move(row));
  }
  activity.closing = balance;
  return activity;
}

}  // namespace tallix

/*
 * Holds the reconciliation's files against the figures and gives a line for each disagreement.
 * reconciliation_problems goes through the marks first, then has item_problems go through the
 * items brought forward; the marks and the statements also yield a set of accounts. Each account
 * of that set found on the chart is then reconciled by account_reconciliation, which shows sides
 * changed since and statements that do not follow on or add up. Neither input is changed.
 */
#include "figures/checks/reconciliation_check.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "common/records/field_text.hpp"
#include "figures/model/figures.hpp"
#include "figures/model/reconciliation.hpp"
#include "figures/model/statement_disagreement.hpp"

namespace tallix {

namespace {

std::string side_word(TransactionSide side) {
  return side == TransactionSide::kPlus ? "plus" : "minus";
}

// Text that does not read as a plain decimal falls back to the value of an empty PlainDecimal, so
// the comparison goes on instead of stopping.
Amount amount_of(const std::string& text) {
  return Amount::read_plain(text).value_or(PlainDecimal{}).value;
}

// The items brought forward: each record not read, each item of an account
// that is no asset or liability account on file, reconciled on a statement
// its account never finished (the one being finished, whose record a stop
// may have kept from the file, excepted), or brought from a closed year's
// transaction that an item before it brought already.
void item_problems(const Figures& figures, const ReconciliationOnFile& file,
                   std::vector<std::string>& lines) {
  const auto about = [](int record) {
    return "Item brought forward " + std::to_string(record) + ": ";
  };
  for (const ItemFault& fault : file.item_faults) {
    lines.push_back(about(fault.record) + fault.why);
  }
  std::map<std::pair<int, int>, int> brought;  // year, transaction: item
  for (std::size_t k = 0; k < file.items.size(); ++k) {
    const BroughtForward& item = file.items[k];
    const int record = static_cast<int>(k) + 1;
    const std::optional<ChartLine> line = figures.look_up(item.account);
    // The else branch is reached only when line holds a value, so it may be dereferenced there. A
    // title account is refused whatever its kind.
    if (!line) {
      lines.push_back(about(record) + "account " + item.account +
                      " is not on file");
    } else if (const ChartAccount& account = figures.chart()[*line];
               (account.kind != AccountKind::kAsset &&
                account.kind != AccountKind::kLiability) ||
               account.title()) {
      lines.push_back(about(record) + "account " + item.account +
                      " is no asset or liability account");
    }
    if (item.status == MarkStatus::kReconciled) {
      int last = 0;
      bool on_file = false;
      for (const BankStatement& statement : file.statements) {
        if (statement.account != item.account) continue;
        last = std::max(last, statement.number);
        on_file = on_file || statement.number == item.statement;
      }
      // last is the highest statement number of the account and stays 0 when it has none, so last
      // + 1 is the statement being finished. With statements 1 and 2 on file, an item on 3 passes
      // and one on 4 gets a line; with none on file, only 1 passes.
      if (!on_file && item.statement != last + 1) {
        lines.push_back(about(record) + "reconciled on statement " +
                        std::to_string(item.statement) + " of account " +
                        item.account + ", which is not on file");
      }
    }
    // An item without both a year and a transaction number has nothing to be matched by, so it is
    // left out of the search for duplicates.
    if (item.year > 0 && item.transaction > 0) {
      // try_emplace leaves an existing entry as it is. If items 2, 5 and 6 all bring transaction 7
      // of the same year, 5 and 6 each get a line and both lines name item 2.
      const auto [first, fresh] =
          brought.try_emplace({item.year, item.transaction}, record);
      if (!fresh) {
        lines.push_back(about(record) + "transaction " +
                        std::to_string(item.transaction) + " of " +
                        std::to_string(item.year) +
                        " is brought forward already, by item " +
                        std::to_string(first->second));
      }
    }
  }
}

}  // namespace

std::vector<std::string> reconciliation_problems(
    const Figures& figures, const ReconciliationOnFile& file) {
  std::vector<std::string> lines;
  const std::vector<PostedTransaction>& transactions = figures.transactions();
  // The set holds each account once, however many marks and statements name it. Its order is that
  // of text, so the lines of account 1010 come before those of 110.
  std::set<std::string> accounts;
  for (const ReconcileMark& mark : file.marks) {
    const std::string about = "Reconcile mark of transaction " +
                              std::to_string(mark.transaction) + " (" +
                              side_word(mark.side) + " side): ";
    // Transaction n stands at index n - 1, so this test must come before the lookup below: with 12
    // transactions on file, a mark of 12 goes on, while one of 13 gets its line and is skipped.
    if (static_cast<std::size_t>(mark.transaction) > transactions.size()) {
      lines.push_back(about + "transaction " +
                      std::to_string(mark.transaction) + " is past the count");
      continue;
    }
    // side_account is a view and not a copy, so stored is a local that lasts as long as the view
    // is used.
    const Transaction stored = figures.stored(
        transactions[static_cast<std::size_t>(mark.transaction - 1)]);
    const std::string_view side_account = trimmed_field(
        mark.side == TransactionSide::kPlus ? stored.plus_account
                                            : stored.minus_account);
    // A side a correction moved to another account keeps its mark, which
    // still names the statement it was taken off.
    const bool taken_off =
        mark.status == MarkStatus::kUncleared && mark.statement > 0;
    // A mark that gets this line adds no account to the set. The account it names is still looked
    // at when another mark or a statement brings it in.
    if (trimmed_field(mark.account) != side_account && !taken_off) {
      lines.push_back(about + "names account " + mark.account +
                      ", the side is of account " + std::string(side_account));
      continue;
    }
    // The chart's index number goes into the set, not the mark's own text, so two spellings that
    // look_up finds on the same chart line make one entry.
    if (const std::optional<ChartLine> line = figures.look_up(mark.account)) {
      accounts.insert(
          std::string(trimmed_field(figures.chart()[*line].index_number)));
    }
  }
  item_problems(figures, file, lines);
  for (const BankStatement& statement : file.statements) {
    accounts.insert(statement.account);
  }
  for (const std::string& number : accounts) {
    const std::optional<ChartLine> line = figures.look_up(number);
    if (!line) continue;
    const AccountReconciliation account =
        account_reconciliation(figures, *line, file);
    for (const ReconcileSide& side : account.sides) {
      if (side.status == MarkStatus::kReconciled && side.changed) {
        lines.push_back("Transaction " + std::to_string(side.transaction) +
                        ": reconciled on statement " +
                        std::to_string(side.statement) + " of account " +
                        account.account + ", changed since");
      }
    }
    const std::vector<StatementDisagreement> disagreements =
        statement_disagreements(account);
    for (std::size_t i = 0; i < account.statements.size(); ++i) {
      const BankStatement& statement = account.statements[i];
      const std::string about = "Statement " +
                                std::to_string(statement.number) +
                                " of account " + account.account + ": ";
      const Amount opening = amount_of(statement.opening);
      // The first statement has none before it, so its opening balance is not compared; from the
      // second on, each must open where the one before it ended.
      if (i > 0) {
        const BankStatement& before = account.statements[i - 1];
        if (opening != amount_of(before.ending)) {
          lines.push_back(about + "opens at " + figures.money(opening) +
                          ", statement " + std::to_string(before.number) +
                          " ended at " +
                          figures.money(amount_of(before.ending)));
        }
      }
      // place is an index into account.statements and not a statement number, hence the comparison
      // with i. Searching inside this loop keeps all the lines of a statement together, the one on
      // its opening first.
      for (const StatementDisagreement& disagreement : disagreements) {
        if (disagreement.place != i) continue;
        lines.push_back(about + "its reconciled sides make " +
                        figures.money(disagreement.made) + ", it ends at " +
                        figures.money(disagreement.ending));
      }
    }
  }
  return lines;
}

}  // namespace tallix

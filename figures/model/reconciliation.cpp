/*
 * Sets the postings of an account beside its bank statements and works out which are uncleared,
 * cleared or reconciled. account_reconciliation gathers the statements, brought-forward items and
 * journal sides of one account; listed_sides picks those still open for a statement, and
 * reconcile_totals adds up the ticked ones. Amounts there are signed on the account's normal side.
 * PostingStatuses answers the same question for the whole journal at once, and splits opening
 * balances into parts signed as debits. Both read marks through status_read, so that they agree on
 * what a mark means.
 */
#include "figures/model/reconciliation.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "common/records/field_text.hpp"
#include "figures/model/figures.hpp"

namespace tallix {

namespace {

std::optional<Amount> statement_amount(const std::string& text) {
  if (const std::optional<PlainDecimal> read = Amount::read_plain(text)) {
    return read->value;
  }
  return std::nullopt;
}

// Whether a statement of the account is on file under the number.
bool statement_on_file(const std::vector<BankStatement>& statements,
                       int number) {
  return std::any_of(
      statements.begin(), statements.end(),
      [number](const BankStatement& s) { return s.number == number; });
}

// Builds a side with no mark applied yet; read_mark adds the status. The fingerprint is taken from
// the record as stored now, so that a mark made from an earlier state of it can be told apart.
ReconcileSide side_of(const Figures& figures, const PostedTransaction& posted,
                      TransactionSide side, bool credit_normal) {
  const Transaction stored = figures.stored(posted);
  ReconcileSide found;
  found.transaction = posted.number;
  found.side = side;
  found.date = posted.date;
  found.date_text = std::string(trimmed_field(stored.date));
  found.description = std::string(trimmed_field(stored.description));
  // On the plus side, 50 counts as 50 for a debit-normal account and as -50 for a credit-normal
  // one.
  const bool raises = (side == TransactionSide::kPlus) != credit_normal;
  found.amount = raises ? posted.amount : -posted.amount;
  found.fingerprint = transaction_fingerprint(stored);
  found.account = side == TransactionSide::kPlus ? stored.plus_account
                                                 : stored.minus_account;
  return found;
}

// The status a mark on file gives a side as it stands now: a mark of
// another account is none, a reconciled mark whose statement is not on
// file reads as cleared, and a cleared mark of a transaction changed since
// as uncleared.
MarkStatus status_read(const ReconcileMark& mark, std::string_view account,
                       std::uint32_t fingerprint, bool statement_on_file) {
  // Both numbers are trimmed, so padding alone does not make a mark belong to another account.
  if (trimmed_field(mark.account) != trimmed_field(account)) {
    return MarkStatus::kUncleared;
  }
  const bool same = mark.fingerprint == fingerprint;
  switch (mark.status) {
    case MarkStatus::kReconciled:
      // A side stays reconciled even when its transaction has changed since, because the statement
      // on file already counts it. read_mark flags the change instead.
      if (statement_on_file) return MarkStatus::kReconciled;
      return same ? MarkStatus::kCleared : MarkStatus::kUncleared;
    case MarkStatus::kCleared:
      return same ? MarkStatus::kCleared : MarkStatus::kUncleared;
    case MarkStatus::kUncleared:
      break;
  }
  return MarkStatus::kUncleared;
}

void read_mark(ReconcileSide& side, const ReconcileMark& mark,
               const std::vector<BankStatement>& statements) {
  side.status = status_read(mark, side.account, side.fingerprint,
                            statement_on_file(statements, mark.statement));
  // The statement number of a mark means two things: for a reconciled one, the statement it
  // belongs to; for any other, the statement it was taken off. A reconciled mark whose statement
  // is gone sets neither.
  if (side.status == MarkStatus::kReconciled) {
    side.statement = mark.statement;
    side.changed = mark.fingerprint != side.fingerprint;
  } else if (mark.status != MarkStatus::kReconciled &&
             trimmed_field(mark.account) == trimmed_field(side.account)) {
    side.taken_off = mark.statement;
  }
}

}  // namespace

// Makes the mark to put on file for this side, with the present fingerprint, so a later change to
// the transaction shows. Unless the new status is reconciled, the statement number carries on what
// read_mark kept in taken_off.
ReconcileMark ReconcileSide::mark(MarkStatus new_status,
                                  int new_statement) const {
  ReconcileMark made;
  made.transaction = transaction;
  made.side = side;
  made.account = std::string(trimmed_field(account));
  made.status = new_status;
  made.statement =
      new_status == MarkStatus::kReconciled ? new_statement : taken_off;
  made.fingerprint = fingerprint;
  return made;
}

ItemWrite ReconcileSide::item_mark(const AccountReconciliation& account,
                                   MarkStatus new_status,
                                   int new_statement) const {
  // Items are numbered from 1 by their place in the file, and account.items holds the whole file's
  // list, so the number finds the record directly. This must be called on a side that is a
  // brought-forward item; on a journal side there is no record to copy.
  BroughtForward held = account.items[static_cast<std::size_t>(item - 1)];
  held.status = new_status;
  held.statement = new_status == MarkStatus::kReconciled ? new_statement : 0;
  return ItemWrite{item, held};
}

// The balance the next statement starts from. With no statement yet, the items brought forward are
// still open and so come out of the beginning balance: 1000 with items of 200 and -50 opens at
// 850. Afterwards it is the ending of the last statement in the list, or zero when that does not
// read as an amount.
Amount AccountReconciliation::opening() const {
  if (statements.empty()) {
    Amount opening = beginning;
    for (const ReconcileSide& side : sides) {
      if (side.brought_forward()) opening -= side.amount;
    }
    return opening;
  }
  return statement_amount(statements.back().ending).value_or(Amount{});
}

std::optional<CalendarDate> AccountReconciliation::last_ending_date() const {
  if (statements.empty()) return std::nullopt;
  return read_books_date(statements.back().ending_date);
}

Amount AccountReconciliation::book_balance_at(const CalendarDate& day) const {
  Amount balance = beginning;
  for (const ReconcileSide& side : sides) {
    // Brought-forward items are part of the beginning balance already, so adding them would count
    // them twice. Sides without a date are left out whatever the day.
    if (!side.brought_forward() && side.date && *side.date <= day) {
      balance += side.amount;
    }
  }
  return balance;
}

AccountReconciliation account_reconciliation(const Figures& figures,
                                             ChartLine line,
                                             const ReconciliationOnFile& file) {
  const ChartAccount& chart_account = figures.chart()[line];
  AccountReconciliation account;
  account.line = line;
  account.account = std::string(trimmed_field(chart_account.index_number));
  account.credit_normal = credit_kind(chart_account.kind);
  // The chart keeps openings as debits; this turns them to the account's normal side, as side_of
  // does for amounts.
  account.beginning =
      account.credit_normal ? -chart_account.opening : chart_account.opening;
  for (const BankStatement& statement : file.statements) {
    if (statement.account == account.account) {
      account.statements.push_back(statement);
    }
  }
  // The items of the account, record numbers kept; the list of items is
  // the file's, so an item's record is its place there.
  account.items = file.items;
  for (std::size_t k = 0; k < file.items.size(); ++k) {
    const BroughtForward& held = file.items[k];
    if (held.account != account.account) continue;
    ReconcileSide item;
    item.item = static_cast<int>(k) + 1;
    item.date = read_books_date(held.date);
    item.date_text = held.date;
    item.description = held.description;
    item.amount =
        Amount::read_plain(held.amount).value_or(PlainDecimal{}).value;
    item.account = held.account;
    // A reconciled item whose statement is not on file falls to the next branch and reads as
    // cleared. Items have no fingerprint test, unlike marks.
    if (held.status == MarkStatus::kReconciled &&
        statement_on_file(account.statements, held.statement)) {
      item.status = MarkStatus::kReconciled;
      item.statement = held.statement;
    } else if (held.status != MarkStatus::kUncleared) {
      item.status = MarkStatus::kCleared;
    }
    account.sides.push_back(std::move(item));
  }
  // Keyed by transaction and side, so a later mark in the file replaces an earlier one. The
  // pointers lead into file.marks, which outlives this map.
  std::map<std::pair<int, int>, const ReconcileMark*> marks;
  for (const ReconcileMark& mark : file.marks) {
    marks[{mark.transaction, static_cast<int>(mark.side)}] = &mark;
    if (mark.status != MarkStatus::kReconciled && mark.statement > 0 &&
        trimmed_field(mark.account) == account.account) {
      account.taken_off.insert(mark.statement);
    }
  }
  for (const PostedTransaction& posted : figures.transactions()) {
    for (const TransactionSide side :
         {TransactionSide::kPlus, TransactionSide::kMinus}) {
      const std::optional<ChartLine>& side_line =
          side == TransactionSide::kPlus ? posted.plus_line : posted.minus_line;
      // An empty side line differs from every line and is skipped too. A transaction with both
      // sides on this account gives two entries.
      if (side_line != line) continue;
      ReconcileSide found =
          side_of(figures, posted, side, account.credit_normal);
      const auto mark = marks.find({posted.number, static_cast<int>(side)});
      if (mark != marks.end()) {
        read_mark(found, *mark->second, account.statements);
      }
      account.sides.push_back(std::move(found));
    }
  }
  return account;
}

// Gives places in account.sides, not copies, so the result holds for that same account object with
// its sides unchanged.
std::vector<std::size_t> listed_sides(const AccountReconciliation& account,
                                      const CalendarDate& ending) {
  std::vector<std::size_t> listed;
  for (std::size_t i = 0; i < account.sides.size(); ++i) {
    const ReconcileSide& side = account.sides[i];
    if (side.status == MarkStatus::kReconciled) continue;
    // A side without a date cannot be ruled out by the ending date, so it stays in the list.
    if (side.date && *side.date > ending) continue;
    listed.push_back(i);
  }
  // Oldest first, undated last. The stable sort keeps sides of equal date in the order gathered,
  // with brought-forward items ahead of journal sides.
  std::stable_sort(listed.begin(), listed.end(),
                   [&account](std::size_t a, std::size_t b) {
                     const ReconcileSide& x = account.sides[a];
                     const ReconcileSide& y = account.sides[b];
                     // Needed because an empty optional compares less than any date, which would
                     // put undated sides first.
                     if (x.date.has_value() != y.date.has_value()) {
                       return x.date.has_value();
                     }
                     return x.date < y.date;
                   });
  return listed;
}

// cleared[i] is the tick of listed[i], and entries past the shorter of the two lists are not
// counted. An opening of 850 with ticked amounts of 200 and -50 gives a cleared balance of 1000;
// against a statement of 1010 the difference is 10.
ReconcileTotals reconcile_totals(const AccountReconciliation& account,
                                 const std::vector<std::size_t>& listed,
                                 const std::vector<bool>& cleared,
                                 const Amount& statement_balance) {
  ReconcileTotals totals;
  totals.opening = account.opening();
  for (std::size_t i = 0; i < listed.size() && i < cleared.size(); ++i) {
    if (!cleared[i]) continue;
    const Amount& amount = account.sides[listed[i]].amount;
    if (amount.negative()) {
      // Taking away a negative amount keeps the payments total positive.
      totals.cleared_payments -= amount;
    } else {
      totals.cleared_deposits += amount;
    }
  }
  totals.cleared_balance =
      totals.opening + totals.cleared_deposits - totals.cleared_payments;
  totals.statement_balance = statement_balance;
  totals.difference = statement_balance - totals.cleared_balance;
  return totals;
}

PostingStatuses::PostingStatuses(const Figures& figures,
                                 const ReconciliationOnFile& file) {
  const std::vector<PostedTransaction>& transactions = figures.transactions();
  // Two slots for each transaction, plus then minus: transaction 1 has slots 0 and 1, transaction
  // 2 has 2 and 3. of() must use the same arithmetic.
  sides_.assign(2 * transactions.size(), MarkStatus::kUncleared);
  openings_.assign(figures.accounts().size(), false);
  std::set<std::pair<std::string, int>> statements;
  for (const BankStatement& statement : file.statements) {
    statements.emplace(statement.account, statement.number);
  }
  parts_.assign(figures.accounts().size(), {});
  std::set<std::string> with_items;
  for (const BroughtForward& item : file.items) with_items.insert(item.account);
  for (std::size_t line = 0; line < figures.accounts().size(); ++line) {
    const std::string account(
        trimmed_field(figures.accounts()[line].index_number));
    // The opening balance counts as reconciled once the account's statement number 1 is on file.
    openings_[line] = statements.contains({account, 1});
    // Accounts without items keep an empty list of parts, which also spares them
    // account_reconciliation, a walk through the whole journal for each call.
    if (!with_items.contains(account)) continue;
    const ChartAccount& chart_account = figures.accounts()[line];
    if (chart_account.never_found) continue;
    const AccountReconciliation reconciled = account_reconciliation(
        figures, ChartLine(static_cast<int>(line)), file);
    // Turns amounts from the account's normal side back to debits, to match chart_account.opening.
    const auto debit = [&reconciled](const Amount& amount) {
      return reconciled.credit_normal ? -amount : amount;
    };
    std::vector<OpeningPart>& parts = parts_[line];
    Amount rest = chart_account.opening;
    for (const ReconcileSide& side : reconciled.sides) {
      if (!side.brought_forward()) continue;
      parts.push_back(OpeningPart{debit(side.amount), side.status});
      rest -= debit(side.amount);
    }
    // What the items do not explain goes first, as reconciled, so the parts add up to the opening:
    // 1000 with items of 200 and -50 gives 850, 200 and -50.
    parts.insert(parts.begin(), OpeningPart{rest, MarkStatus::kReconciled});
  }
  for (const ReconcileMark& mark : file.marks) {
    // A mark may name a transaction the journal does not hold; it is passed over, as it has no
    // slot.
    if (mark.transaction < 1 ||
        static_cast<std::size_t>(mark.transaction) > transactions.size()) {
      continue;
    }
    const PostedTransaction& posted =
        transactions[static_cast<std::size_t>(mark.transaction - 1)];
    const bool plus = mark.side == TransactionSide::kPlus;
    const std::optional<ChartLine>& line =
        plus ? posted.plus_line : posted.minus_line;
    if (!line) continue;
    const Transaction stored = figures.stored(posted);
    const std::string account(
        trimmed_field(figures.chart()[*line].index_number));
    // Marks are taken in file order, so the last one for a side stands, as in
    // account_reconciliation.
    sides_[static_cast<std::size_t>(2 * mark.transaction - (plus ? 2 : 1))] =
        status_read(mark, plus ? stored.plus_account : stored.minus_account,
                    transaction_fingerprint(stored),
                    statements.contains({account, mark.statement}));
  }
}

MarkStatus PostingStatuses::of(int transaction, TransactionSide side) const {
  // A number below 1 may wrap to a huge place here, but it is tested before the place is used and
  // reads as uncleared, as does one past the journal.
  const std::size_t at = static_cast<std::size_t>(
      2 * transaction - (side == TransactionSide::kPlus ? 2 : 1));
  return transaction >= 1 && at < sides_.size() ? sides_[at]
                                                : MarkStatus::kUncleared;
}

const std::vector<OpeningPart>& PostingStatuses::opening_parts(
    ChartLine line) const {
  // Static, so the reference handed back stays valid after the call when the line has no parts.
  static const std::vector<OpeningPart> kNone;
  const auto at = static_cast<std::size_t>(line);
  return at < parts_.size() ? parts_[at] : kNone;
}

bool PostingStatuses::opening_reconciled(ChartLine line) const {
  const auto at = static_cast<std::size_t>(line);
  return at < openings_.size() && openings_[at];
}

}  // namespace tallix

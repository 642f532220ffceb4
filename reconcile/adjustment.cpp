/*
 * Enters one transaction for the difference of a reconciliation and returns the mark that clears
 * its side on the reconciled account. The width of the amount, the state of the cycle and the room
 * in the journal are checked before the user is asked anything. Then come the other account and a
 * description, the store, and the mark, which is built from the record read back. A refusal, or no
 * other account given, returns none with nothing stored.
 */
#include "reconcile/adjustment.hpp"

#include <string>
#include <vector>

#include "book_screens/closed_cycle_refusal.hpp"
#include "books/account_files.hpp"
#include "books/closed_cycles.hpp"
#include "books/entry_rules.hpp"
#include "books/journal_writer.hpp"
#include "books/transaction_files.hpp"
#include "common/console/console.hpp"
#include "common/console/line_input.hpp"
#include "common/machine/number_text.hpp"
#include "common/records/field_text.hpp"
#include "common/records/master_record.hpp"
#include "common/screens/ask_again.hpp"
#include "common/screens/box_questions.hpp"
#include "common/screens/prompt_box.hpp"
#include "figures/model/figures.hpp"

namespace tallix {

namespace {

// The longest amount text accepted, in characters, decimal point included.
constexpr std::size_t kAmountWidth = 10;

// The other account of the adjustment: on file and taken by the entry
// rules on its side, not the account reconciled; none when left empty.
std::optional<FoundAccount> ask_other_account(
    Console& console, AccountFiles& accounts, float account_count,
    EntrySide side, const std::vector<std::string>& lines,
    const std::string& reconciled) {
  using Answer = std::optional<FoundAccount>;
  return ask_until_accepted(console, [&]() -> std::optional<Answer> {
    prompt_box(console);
    lines_below_box(console, lines);
    console.place_cursor(10, 20);
    const std::string answer =
        line_input_text(console, "Other account # - ", QuestionMark::kNone);
    if (answer.empty()) return Answer{};
    const std::optional<float> value = numeric_value_in_range(answer);
    if (!value) return std::nullopt;
    std::optional<FoundAccount> found =
        accounts.find_account(*value, account_count);
    // The account must be found before the other tests, since the last reads through it. That one
    // compares texts, the number on file trimmed, so the reconciled number has to come without
    // padding.
    if (!found || form_refusal(found, side) ||
        trimmed_field(found->account.number) == reconciled) {
      return std::nullopt;
    }
    return Answer{std::move(*found)};
  });
}

}  // namespace

std::optional<ReconcileMark> enter_adjustment(Console& console,
                                              Storage& storage,
                                              const Figures& figures,
                                              const AdjustmentAsked& asked) {
  const Amount& difference = asked.difference;
  // The transaction carries the amount without a sign; the direction of the difference goes into
  // the choice of sides further down.
  const Amount size = difference.negative() ? -difference : difference;
  const std::string amount = size.text(figures.places());
  MasterFile master(storage);
  const MasterRecord& record = master.read_to_write();
  const std::string raises = difference.negative() ? "lowers" : "raises";
  const std::vector<std::string> lines = {
      "Adjustment of account " + asked.account + ": " + amount + " on " +
          asked.date,
      asked.statement == 0
          ? raises + " the cleared balance to the statement's"
          : raises + " the sides reconciled on statement " +
                std::to_string(asked.statement) + " to its ending"};
  if (amount.size() > kAmountWidth) {
    message_in_box(console, "** The difference is too large to enter **",
                   lines);
    return std::nullopt;
  }
  // Set-up may have put the books back into a cycle closed since: the
  // refusal names the first one open.
  const ClosedCycles closed = read_closed_cycles(storage, record.data_drive);
  if (closed.closed(record.current_cycle)) {
    prompt_box(console, "** No adjustment was entered **");
    // With cycles closed through 3, the cycle named as open is 4.
    show_closed_cycle_refusal(console, 13, 1, record.current_cycle,
                              static_cast<float>(*closed.through + 1));
    console.beep();
    console.wait_key();
    return std::nullopt;
  }
  TransactionFiles files(storage, record.data_drive);
  JournalWriter writer(files, master);
  // Asked before the questions, so that a full journal is reported before anything is typed.
  if (!writer.has_room(1)) {
    message_in_box(console, "** No room for another transaction **", lines);
    return std::nullopt;
  }
  // The reconciled account takes the side that moves its balance the way
  // the difference asks: a debit raises an asset, a credit a liability.
  const bool raise = !difference.negative();
  // Raising an asset gives true against false, so it goes on the plus side; lowering it goes on
  // the minus side. For a credit-normal account both turn round: raising takes minus, lowering
  // takes plus. The other account always gets the opposite side.
  const bool reconciled_on_plus = raise != asked.credit_normal;
  const EntrySide other_side =
      reconciled_on_plus ? EntrySide::kMinus : EntrySide::kPlus;
  AccountFiles accounts(storage, record.data_drive,
                        AccountFiles::Use::kLookUpOnly);
  const std::optional<FoundAccount> other =
      ask_other_account(console, accounts, record.account_count, other_side,
                        lines, asked.account);
  if (!other) return std::nullopt;
  prompt_box(console);
  lines_below_box(console, lines);
  console.place_cursor(10, 20);
  std::string description =
      line_input_text(console, "Description - ", QuestionMark::kNone);
  // Unlike the account question, an empty answer here does not cancel: the entry goes on under
  // this text.
  if (description.empty()) description = "Reconcile adjustment";
  const std::string& own_number = asked.account;
  const std::string other_number(trimmed_field(other->account.number));
  Transaction transaction;
  transaction.description = description;
  transaction.cycle = number_text(record.current_cycle);
  transaction.amount = amount;
  transaction.date = asked.date;
  transaction.plus_account = reconciled_on_plus ? own_number : other_number;
  transaction.minus_account = reconciled_on_plus ? other_number : own_number;
  writer.store(transaction);
  ReconcileMark mark;
  // The count is read after the store, when the new record is included in it and it is therefore
  // that record's number. Read earlier, it would point the mark at the transaction before.
  mark.transaction = static_cast<int>(master.record().transaction_count);
  // The mark covers the reconciled account's side alone; the other account's side of the same
  // transaction gets none here.
  mark.side =
      reconciled_on_plus ? TransactionSide::kPlus : TransactionSide::kMinus;
  mark.account = own_number;
  mark.status = MarkStatus::kCleared;
  // The fingerprint of the record as the journal holds it.
  mark.fingerprint =
      transaction_fingerprint(files.read_transaction(mark.transaction));
  return mark;
}

}  // namespace tallix

#include "book_screens/transaction_field_entry.hpp"

#include <optional>

#include "book_screens/no_such_account_dialogue.hpp"
#include "book_screens/transaction_form.hpp"
#include "books/account_files.hpp"
#include "books/account_names.hpp"
#include "books/cycle.hpp"
#include "books/entry_rules.hpp"
#include "books/plain_decimal.hpp"
#include "common/console/console.hpp"
#include "common/console/field_input_editor.hpp"
#include "common/screens/ask_again.hpp"

namespace tallix {

namespace {

constexpr int kAmountKeys = 9;

// Asks for one field: the editor at the area's first position. The area is
// not blanked first, so the tail of what stood there stays visible.
std::string ask(Console& console, int row, int column, int width) {
  console.place_cursor(row, column);
  return field_input_editor(console, width);
}

// The amount, asked until it is empty or a plain decimal: any other text
// ("1,250.00", "$64.00") would count as some other figure, so it beeps and
// its field is blanked for the next answer. What is taken stays as typed.
std::string amount_step(Console& console) {
  return ask_until_accepted(console, [&]() -> std::optional<std::string> {
    std::string typed =
        ask(console, form::kAmountRow, form::kAmountColumn, kAmountKeys);
    if (is_plain_decimal(typed)) return typed;
    console.place_cursor(form::kAmountRow, form::kAmountColumn);
    console.print(std::string(kAmountKeys, ' '));
    return std::nullopt;
  });
}

FieldEntryEnd end_of(DialogueAnswer answer) {
  return answer == DialogueAnswer::kLeaveToMenu ? FieldEntryEnd::kLeaveToMenu
                                                : FieldEntryEnd::kEndProgram;
}

struct AccountAnswer {
  FieldEntryEnd end = FieldEntryEnd::kFilledIn;
  std::string number;
};

// One account step, repeated until an account is accepted or the dialogue
// leaves: a deleted account is refused on both sides, a title account on
// the plus side only.
AccountAnswer account_step(Console& console, const FormAccounts& accounts,
                           EntrySide side, const Transaction* stored) {
  const int row = side == EntrySide::kPlus ? form::kPlusRow : form::kMinusRow;
  for (;;) {
    std::string number = ask(console, row, form::kAccountColumn, 4);
    if (number.empty() && stored != nullptr) {
      number = side == EntrySide::kPlus ? stored->plus_account
                                        : stored->minus_account;
    }
    const std::optional<FoundAccount> found =
        look_up_account(accounts.files, number, accounts.account_count);
    const std::optional<SideProblem> refusal = form_refusal(found, side);
    if (refusal == SideProblem::kNotOnFile) {
      const DialogueAnswer answer = no_such_account_dialogue(console);
      if (answer == DialogueAnswer::kTryAgain) {
        continue;
      }
      return AccountAnswer{end_of(answer), {}};
    }
    console.place_cursor(row, form::kAccountNameColumn);
    if (refusal == SideProblem::kDeleted) {
      console.print(side == EntrySide::kPlus ? "**DELETED" : "**DELETED**");
      continue;
    }
    console.print(found->account.name);
    if (refusal == SideProblem::kTitle) {
      // Over the first nine characters: the rest of the name stays.
      console.place_cursor(row, form::kAccountNameColumn);
      console.print("**TITLE**");
      continue;
    }
    return AccountAnswer{FieldEntryEnd::kFilledIn, number};
  }
}

void show_heading(Console& console, float working_cycle) {
  console.place_cursor(form::kHeadingRow, form::kHeadingDateColumn);
  console.print(console.today());
  console.place_cursor(form::kHeadingRow, form::kCycleColumn);
  console.print_number(working_cycle);
  console.place_cursor(form::kHeadingRow, form::kMonthColumn);
  console.print(month_shown(working_cycle));
}

// What a new transaction's heading and number show.
struct NewTransaction {
  float working_cycle = 0.0F;
  float number = 0.0F;
};

// Both modes; `stored` is the transaction being corrected, none for a new
// one.
FieldEntry field_entry(Console& console, const FormAccounts& accounts,
                       const NewTransaction& new_one,
                       const Transaction* stored) {
  const bool change_mode = stored != nullptr;
  FieldEntry entry;
  TypedTransaction& typed = entry.typed;

  console.set_colours(kHighlightColours);
  console.place_cursor(1, 1, kBlockCursor);
  if (!change_mode) {
    show_heading(console, new_one.working_cycle);
  }

  typed.description =
      ask(console, form::kDescriptionRow, form::kDescriptionColumn, 20);
  if (!change_mode) {
    if (typed.description.empty()) {
      console.clear();
      console.set_colours(kNormalColours);
      entry.end = FieldEntryEnd::kEndOfEntry;
      return entry;
    }
    console.place_cursor(form::kDescriptionRow, form::kNumberColumn);
    console.print_number(new_one.number);
  }

  typed.amount = amount_step(console);
  // A correction that leaves the date empty keeps the stored date, which
  // the form still shows; only a new transaction takes today's.
  typed.date = ask(console, form::kAmountRow, form::kDateColumn, 10);
  if (typed.date.empty() && !change_mode) {
    typed.date = console.today();
  }

  const AccountAnswer plus =
      account_step(console, accounts, EntrySide::kPlus, stored);
  if (plus.end != FieldEntryEnd::kFilledIn) {
    entry.end = plus.end;
    return entry;
  }
  typed.plus_account = plus.number;

  const AccountAnswer minus =
      account_step(console, accounts, EntrySide::kMinus, stored);
  if (minus.end != FieldEntryEnd::kFilledIn) {
    entry.end = minus.end;
    return entry;
  }
  typed.minus_account = minus.number;

  console.set_colours(kNormalColours);
  return entry;
}

}  // namespace

FieldEntry new_transaction_field_entry(Console& console,
                                       const FormAccounts& accounts,
                                       float working_cycle, float number) {
  return field_entry(console, accounts, NewTransaction{working_cycle, number},
                     nullptr);
}

FieldEntry correction_field_entry(Console& console,
                                  const FormAccounts& accounts,
                                  const Transaction& stored) {
  return field_entry(console, accounts, NewTransaction{}, &stored);
}

Transaction corrected(Transaction stored, const TypedTransaction& typed) {
  const auto replace = [](std::string& field, const std::string& text) {
    if (!text.empty()) {
      field = text;
    }
  };
  replace(stored.description, typed.description);
  replace(stored.amount, typed.amount);
  replace(stored.date, typed.date);
  replace(stored.plus_account, typed.plus_account);
  replace(stored.minus_account, typed.minus_account);
  return stored;
}

}  // namespace tallix

#include "periods/budget_entry.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "books/account_files.hpp"
#include "books/account_names.hpp"
#include "books/budget_file.hpp"
#include "books/cycle_months.hpp"
#include "common/console/console.hpp"
#include "common/console/field_input_editor.hpp"
#include "common/console/line_input.hpp"
#include "common/machine/number_text.hpp"
#include "common/records/field_text.hpp"
#include "common/screens/ask_again.hpp"
#include "common/screens/program_context.hpp"
#include "common/screens/prompt_box.hpp"
#include "figures/model/amount.hpp"
#include "periods/periods_books.hpp"

namespace tallix {

namespace {

// A month's place shows the record's field whole, ten characters; nine
// keys are typed into it, as into the transaction form's amount.
constexpr int kFieldWidth = 10;
constexpr int kFieldKeys = 9;
constexpr int kSavingRow = 22;

// Where month m (1 to 12) stands: four to a row on rows 6, 8 and 10, the
// name at columns 2, 19, 36 and 53, its field between the "]" four columns
// after the name and the "[" eleven columns after that.
struct MonthPlace {
  int row = 0;
  int name_column = 0;
  int field_column() const { return name_column + 5; }
};
MonthPlace month_place(int month) {
  return MonthPlace{6 + 2 * ((month - 1) / 4), 2 + 17 * ((month - 1) % 4)};
}

bool budgeted_type(float number) {
  const std::string_view type = account_type(number);
  return type == "INCOME" || type == "EXPENSE";
}

// The account whose budget is to be typed; none to go back to the menu.
// An account not found, deleted, a title or of no income or expense number
// beeps and is asked again.
std::optional<FoundAccount> ask_for_account(Console& console,
                                            AccountFiles& files,
                                            float account_count) {
  using Answer = std::optional<FoundAccount>;
  return ask_until_accepted(console, [&]() -> std::optional<Answer> {
    prompt_box(console);
    const std::string answer =
        line_input_text(console, "Enter the Account # (0 to end) - ");
    if (answer.empty() || answer == "0") return Answer{};
    const std::optional<float> number = account_number_value(answer);
    if (!number) return std::nullopt;
    std::optional<FoundAccount> found =
        files.find_account(*number, account_count);
    if (!found || found->account.deleted() || found->account.title() ||
        !budgeted_type(*number)) {
      return std::nullopt;
    }
    return Answer{std::move(found)};
  });
}

// The form: the account on row 2, the twelve months with their figures.
void draw_budget_form(Console& console, const FoundAccount& found,
                      const BudgetRecord& budget) {
  console.clear();
  console.place_cursor(2, 1);
  console.print(" Account: ");
  console.set_colours(kHighlightColours);
  console.place_cursor(2, 11);
  console.print(without_padding(found.account.number));
  console.place_cursor(2, 18);
  console.print(without_padding(found.account.name));
  console.place_cursor(2, 36);
  console.print(account_type(numeric_value(found.account.number)));
  console.set_colours(kNormalColours);
  for (int month = 1; month <= kMonths; ++month) {
    const MonthPlace place = month_place(month);
    console.place_cursor(place.row, place.name_column);
    console.print(month_abbreviation(month));
    console.place_cursor(place.row, place.field_column() - 1);
    console.print("]" + std::string(kFieldWidth, ' ') + "[");
    console.set_colours(kHighlightColours);
    console.place_cursor(place.row, place.field_column());
    const std::string_view figure =
        without_padding(budget.months[static_cast<std::size_t>(month - 1)]);
    console.print(figure.substr(0, kFieldWidth));
    console.set_colours(kNormalColours);
  }
}

// Each month typed over or kept with Enter; a figure that is no plain
// decimal beeps, blanks the field and is asked again. None when Esc leaves
// the form.
std::optional<BudgetRecord> enter_months(Console& console,
                                         BudgetRecord budget) {
  for (int month = 1; month <= kMonths; ++month) {
    const MonthPlace place = month_place(month);
    for (;;) {
      console.place_cursor(place.row, place.field_column());
      const std::optional<std::string> typed =
          field_input_or_escape(console, kFieldKeys);
      if (!typed) return std::nullopt;
      if (typed->empty()) break;  // the figure stays
      if (Amount::read_plain(*typed)) {
        budget.months[static_cast<std::size_t>(month - 1)] = *typed;
        break;
      }
      console.beep();
      console.place_cursor(place.row, place.field_column());
      console.print(std::string(kFieldWidth, ' '));
    }
  }
  return budget;
}

}  // namespace

void enter_budgets(ProgramContext& context, PeriodsBooks& books) {
  Console& console = context.console;
  const MasterRecord& master = books.master.record();
  AccountFiles accounts(books.storage, master.data_drive,
                        AccountFiles::Use::kLookUpOnly);
  BudgetFile budgets(books.storage, master.data_drive);
  for (;;) {
    const std::optional<FoundAccount> found =
        ask_for_account(console, accounts, master.account_count);
    if (!found) return;
    BudgetRecord stored = budgets.read(found->record_number);
    // A record never written holds zero bytes: its months are 0, as a new
    // account's are.
    for (std::string& figure : stored.months) {
      if (without_padding(figure).empty()) figure = "0";
    }
    draw_budget_form(console, *found, stored);
    const std::optional<BudgetRecord> typed = enter_months(console, stored);
    if (!typed) continue;  // Esc: the account stays as it was
    console.place_cursor(kSavingRow, 1);
    console.print("--- Saving ---");
    console.present();
    budgets.write(found->record_number, *typed);
  }
}

}  // namespace tallix

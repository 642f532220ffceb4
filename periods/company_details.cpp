#include "periods/company_details.hpp"

#include <optional>
#include <string>

#include "books/equity_range.hpp"
#include "common/console/console.hpp"
#include "common/console/field_input_editor.hpp"
#include "common/records/field_text.hpp"
#include "common/screens/program_context.hpp"
#include "periods/equity_accounts.hpp"
#include "periods/periods_books.hpp"
#include "periods/screen_lines.hpp"

namespace tallix {

namespace {

constexpr int kNameKeys = 32;
constexpr int kPasswordKeys = 5;
constexpr int kEquityRow = 5;

struct Details {
  std::string company_name;
  std::string password;
  // None: the record of the range is damaged (and stays so unless a range
  // is typed).
  std::optional<EquityRange> equity;
};

std::string equity_text(const std::optional<EquityRange>& range) {
  if (!range || !range->first_account) return std::string();
  return std::to_string(*range->first_account);
}

// The set-up form's rows for the two fields, the present name in its
// brackets, the second asking of the password below them, and the first
// equity account in its brackets.
void draw_form(Console& console, const Details& now) {
  console.clear();
  console.set_colours(kNormalColours);
  console.place_cursor(1, 1);
  console.print("---------------< Tallix Company Details >-------------",
                Ending::kNewLine);
  console.print(" Name: ]                                [", Ending::kNewLine);
  console.print(" Pswd: ]     [", Ending::kNewLine);
  console.print(" Pswd again: ]     [", Ending::kNewLine);
  console.print(std::string(kEquityQuestion) + "]    [", Ending::kNewLine);
  console.place_cursor(2, 9);
  console.print(without_padding(now.company_name));
  console.place_cursor(kEquityRow, kEquityColumn);
  console.print(equity_text(now.equity));
  console.place_cursor(7, 1);
  console.print(" Enter alone keeps a field as it is; Esc leaves.");
  console.place_cursor(8, 1);
  console.print(
      " Equity accounts: from a number of 1001 to 2000; blanks: none.");
}

// The new password typed twice; none when Enter alone keeps the old one.
// Two that differ beep and are asked for again.
std::optional<std::string> new_password(Console& console) {
  for (;;) {
    console.place_cursor(3, 9);
    console.print("     ");
    console.place_cursor(4, 15);
    console.print("     ");
    console.set_colours(kHighlightColours);
    console.place_cursor(3, 9);
    const std::string first =
        field_input_editor(console, kPasswordKeys, Echo::kMasked);
    if (first.empty()) return std::nullopt;
    console.place_cursor(4, 15);
    const std::string second =
        field_input_editor(console, kPasswordKeys, Echo::kMasked);
    console.set_colours(kNormalColours);
    if (first == second) return first;
    console.place_cursor(22, 1);
    console.print("** The two passwords differ: type it again **");
    console.beep();
  }
}

// The details as the user leaves them; none when Esc leaves the form.
std::optional<Details> fill_in_form(Console& console, const Details& now) {
  draw_form(console, now);
  console.set_colours(kHighlightColours);
  console.place_cursor(2, 9, kBlockCursor);
  const std::optional<std::string> name =
      field_input_or_escape(console, kNameKeys);
  if (!name) return std::nullopt;
  Details details = now;
  if (!name->empty()) details.company_name = *name;
  if (const std::optional<std::string> password = new_password(console)) {
    details.password = *password;
  }
  details.equity = ask_equity_range(console, kEquityRow, now.equity);
  console.set_colours(kNormalColours);
  return details;
}

}  // namespace

void company_details(ProgramContext& context, PeriodsBooks& books) {
  Console& console = context.console;
  const std::string& drive = books.master.record().data_drive;
  const Details now{books.master.record().company_name,
                    books.master.record().password,
                    read_equity_range(books.storage, drive)};
  const std::optional<Details> details = fill_in_form(console, now);
  if (!details) return;
  const bool master_changed = details->company_name != now.company_name ||
                              details->password != now.password;
  const bool equity_changed = details->equity != now.equity;
  if (!master_changed && !equity_changed) return;
  const std::string equity = equity_text(details->equity);
  if (!yes_in_box(
          console, "Save the company details (Y/N) - ",
          {"Company: " + std::string(without_padding(details->company_name)),
           "Equity accounts: " +
               (equity.empty() ? std::string("none") : equity + " to 2000")})) {
    return;
  }
  // The range's file first, the master record last.
  if (equity_changed && details->equity) {
    write_equity_range(books.storage, drive, *details->equity);
  }
  if (master_changed) {
    books.master.write_details(details->company_name, details->password);
  }
}

}  // namespace tallix

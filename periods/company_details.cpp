/*
 * Changes the company name and password held in the master record. The form is filled in on a copy
 * of the two present values, the copy is compared with them, and only a real change that is
 * confirmed with Y reaches the master file.
 */
#include "periods/company_details.hpp"

#include <optional>
#include <string>

#include "common/console/console.hpp"
#include "common/console/field_input_editor.hpp"
#include "common/records/field_text.hpp"
#include "common/screens/program_context.hpp"
#include "periods/periods_books.hpp"
#include "periods/screen_lines.hpp"

namespace tallix {

namespace {

// Both widths must agree with the blanks between the brackets that draw_form prints, and the
// password width with the blanks that new_password wipes its fields with.
constexpr int kNameKeys = 32;
constexpr int kPasswordKeys = 5;

struct Details {
  std::string company_name;
  std::string password;
};

// The set-up form's rows for the two fields, the present name in its
// brackets, and the second asking of the password below them.
void draw_form(Console& console, const std::string& company_name) {
  // The labels fix where typing starts: " Name: ]" is 8 characters long, so its field begins at
  // column 9, and " Pswd again: ]" is 14 long, so its field begins at column 15.
  console.clear();
  console.set_colours(kNormalColours);
  console.place_cursor(1, 1);
  console.print("---------------< Tallix Company Details >-------------",
                Ending::kNewLine);
  console.print(" Name: ]                                [", Ending::kNewLine);
  console.print(" Pswd: ]     [", Ending::kNewLine);
  console.print(" Pswd again: ]     [", Ending::kNewLine);
  console.place_cursor(2, 9);
  console.print(without_padding(company_name));
  console.place_cursor(6, 1);
  console.print(" Enter alone keeps a field as it is; Esc leaves.");
}

// The new password typed twice; none when Enter alone keeps the old one.
// Two that differ beep and are asked for again.
std::optional<std::string> new_password(Console& console) {
  for (;;) {
    // Both fields are blanked at the start of each round, so that nothing of a refused pair stays
    // on the screen.
    console.place_cursor(3, 9);
    console.print("     ");
    console.place_cursor(4, 15);
    console.print("     ");
    console.set_colours(kHighlightColours);
    console.place_cursor(3, 9);
    const std::string first =
        field_input_editor(console, kPasswordKeys, Echo::kMasked);
    // Empty input means keep, so a password cannot be changed to an empty one here. The highlight
    // colours are still set at this return; fill_in_form puts the normal ones back.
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
  draw_form(console, now.company_name);
  console.set_colours(kHighlightColours);
  console.place_cursor(2, 9, kBlockCursor);
  const std::optional<std::string> name =
      field_input_or_escape(console, kNameKeys);
  // Esc is told apart from Enter alone here: Esc gives no text at all, Enter an empty one.
  if (!name) return std::nullopt;
  // Starting from the present details means a field left with Enter needs no handling of its own.
  Details details = now;
  if (!name->empty()) details.company_name = *name;
  if (const std::optional<std::string> password = new_password(console)) {
    details.password = *password;
  }
  console.set_colours(kNormalColours);
  return details;
}

}  // namespace

void company_details(ProgramContext& context, PeriodsBooks& books) {
  Console& console = context.console;
  const Details now{books.master.record().company_name,
                    books.master.record().password};
  const std::optional<Details> details = fill_in_form(console, now);
  // Typing the same values again counts as no change: the question is skipped and the record is
  // not written.
  if (!details || (details->company_name == now.company_name &&
                   details->password == now.password)) {
    return;
  }
  if (yes_in_box(console, "Save the company details (Y/N) - ",
                 {"Company: " +
                  std::string(without_padding(details->company_name))})) {
    books.master.write_details(details->company_name, details->password);
  }
}

}  // namespace tallix

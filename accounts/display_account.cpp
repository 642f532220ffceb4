#include "accounts/display_account.hpp"

#include <string>

#include "accounts/account_books.hpp"
#include "accounts/account_form.hpp"
#include "common/console/console.hpp"
#include "common/console/line_input.hpp"
#include "common/machine/number_text.hpp"
#include "common/screens/ask_again.hpp"
#include "common/screens/one_key_question.hpp"
#include "common/screens/prompt_box.hpp"

namespace tallix {

namespace {

std::optional<FoundAccount> look_up(AccountBooks& books,
                                    const std::string& answer) {
  const std::optional<float> value = numeric_value_in_range(answer);
  if (!value) {
    return std::nullopt;
  }
  return books.files.find_account(*value, books.master.record().account_count);
}

}  // namespace

std::optional<FoundAccount> ask_and_show_account(Console& console,
                                                 AccountBooks& books) {
  // An answer that ends is taken as no account; a number not found is
  // refused and asked again.
  using Answer = std::optional<FoundAccount>;
  return ask_until_accepted(console, [&]() -> std::optional<Answer> {
    console.place_cursor(1, 1, kBlockCursor);
    prompt_box(console);
    const std::string answer =
        line_input_text(console, "Enter the Account # (0 to end) - ");
    // Only these two end; other answers that read as 0 are looked up.
    if (answer == "0" || answer.empty()) {
      return Answer{};
    }
    Answer found = look_up(books, answer);
    if (!found) {
      return std::nullopt;
    }
    draw_account_form(console, HelpLines::kLeftOff);
    show_account(console, found->account);
    return found;
  });
}

void display_accounts(Console& console, AccountBooks& books) {
  while (ask_and_show_account(console, books)) {
    const int answer = one_key_question(
        console, 23, 1, " <E>xit, <N>ext, <Shift-PrtSc> to Print Screen -",
        "EeNn");
    if (answer <= 2) {  // "E" or "e"
      return;
    }
  }
}

}  // namespace tallix

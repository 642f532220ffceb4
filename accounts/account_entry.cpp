#include "accounts/account_entry.hpp"

#include "accounts/account_form.hpp"
#include "books/account_files.hpp"
#include "books/plain_decimal.hpp"
#include "common/console/console.hpp"
#include "common/console/field_input_editor.hpp"
#include "common/machine/number_text.hpp"
#include "common/screens/ask_again.hpp"

namespace tallix {

namespace {

std::string field_at(Console& console, FormPlace place, int maximum_keys) {
  console.place_cursor(place.row, place.column);
  return field_input_editor(console, maximum_keys);
}

bool in_account_range(std::string_view typed) {
  const std::optional<float> value = numeric_value_in_range(typed);
  return value && *value >= 1.0F && *value <= static_cast<float>(kMostAccounts);
}

// No check against the numbers that exist: a number may be given twice.
// Characters of a refused number that are not typed over stay on the screen.
std::string account_number_in_range(Console& console) {
  return ask_until_accepted(console, [&]() -> std::optional<std::string> {
    std::string typed = field_at(console, kNumberPlace, 4);
    if (typed.empty() || in_account_range(typed)) {
      return typed;
    }
    return std::nullopt;
  });
}

// The beginning balance, asked until it is empty or a plain decimal: any
// other text ("1,800.00") would count as some other figure, so it beeps
// and its field is blanked for the next answer. What is taken stays as
// typed.
std::string beginning_balance(Console& console) {
  constexpr int kBalanceKeys = 9;
  return ask_until_accepted(console, [&]() -> std::optional<std::string> {
    std::string typed = field_at(console, kBalancePlace, kBalanceKeys);
    if (is_plain_decimal(typed)) return typed;
    console.place_cursor(kBalancePlace.row, kBalancePlace.column);
    console.print(std::string(kBalanceKeys, ' '));
    return std::nullopt;
  });
}

void start_entry(Console& console) {
  console.set_colours(kHighlightColours);
  console.place_cursor(1, 1, kBlockCursor);
}

// The rest of the form after the number; only the balance is checked.
void take_details(Console& console, float number, AccountEntry& entry) {
  console.place_cursor(kTypePlace.row, kTypePlace.column);
  console.print(type_word(account_kind(number)));
  entry.flag = field_at(console, kFlagPlace, 1);
  entry.name = field_at(console, kNamePlace, 16);
  entry.beginning_balance = beginning_balance(console);
  console.set_colours(kNormalColours);
}

}  // namespace

std::optional<AccountEntry> new_account_entry(Console& console) {
  start_entry(console);
  AccountEntry entry;
  entry.number = account_number_in_range(console);
  if (entry.number.empty()) {
    console.clear();
    console.set_colours(kNormalColours);
    return std::nullopt;
  }
  take_details(console, numeric_value(entry.number), entry);
  return entry;
}

AccountEntry correction_entry(Console& console,
                              std::string_view stored_number) {
  start_entry(console);
  AccountEntry entry;
  take_details(console, numeric_value(stored_number), entry);
  return entry;
}

}  // namespace tallix

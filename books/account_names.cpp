#include "books/account_names.hpp"

#include "common/machine/error_stop.hpp"
#include "common/machine/number_text.hpp"

namespace tallix {

// Four characters such as 9E99 read beyond the number range: that is a
// typing slip to be answered like any number not on file, not a reason to
// stop the program.
std::optional<float> account_number_value(std::string_view number) {
  return numeric_value_in_range(number);
}

std::optional<FoundAccount> look_up_account(AccountFiles& accounts,
                                            std::string_view number,
                                            float account_count) {
  const std::optional<float> value = account_number_value(number);
  if (!value) {
    return std::nullopt;
  }
  return accounts.find_account(*value, account_count);
}

std::string account_name_shown(AccountFiles& accounts, std::string_view number,
                               float account_count) {
  return std::string(account_name_shown(accounts, account_number_value(number),
                                        account_count));
}

std::string_view account_name_shown(AccountFiles& accounts,
                                    std::optional<float> number_value,
                                    float account_count) {
  if (number_value) {
    if (const std::optional<std::string_view> name =
            accounts.find_account_name(*number_value, account_count)) {
      return *name;
    }
  }
  return kNotOnFileMark;
}

}  // namespace tallix

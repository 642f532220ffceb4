#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "books/account_files.hpp"

namespace tallix {

// What the name area shows for an account number that no index record
// holds (the chart changed after the transaction was stored).
inline constexpr std::string_view kNotOnFileMark = "**NOT ON FILE** ";

// The value of an account number as typed or stored; none when the text
// reads as a number beyond the number range, which no account can have.
std::optional<float> account_number_value(std::string_view number);

// The account look-up on an account number text: index records 1 to
// account_count in turn, the first with the same value, then its account.
std::optional<FoundAccount> look_up_account(AccountFiles& accounts,
                                            std::string_view number,
                                            float account_count);

// The 16 characters shown beside an account number on the form and in the
// activity report: the account's name as stored, whatever its flag, or the
// not-on-file mark.
std::string account_name_shown(AccountFiles& accounts, std::string_view number,
                               float account_count);
// The same for the number's value already read (none: beyond the range),
// good until the account file is read again.
std::string_view account_name_shown(AccountFiles& accounts,
                                    std::optional<float> number_value,
                                    float account_count);

}  // namespace tallix

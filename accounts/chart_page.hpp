#pragma once

#include <string_view>

namespace tallix {

class OutputDevice;
struct Account;

// The title line, starting with a form feed: a new page on the printer, a
// cleared screen on the screen.
void print_title_line(OutputDevice& output, std::string_view company_name,
                      std::string_view today);

// The rule, the column heads at their columns and the rule again.
void print_column_heads(OutputDevice& output);

// Number, name, beginning balance and flag as stored, at the columns of the
// heads; a deleted account is marked behind its flag.
void print_account_line(OutputDevice& output, const Account& account);

}  // namespace tallix

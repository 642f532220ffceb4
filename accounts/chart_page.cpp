/*
 * Lays out the chart listing for an output device: a title, ruled column heads and one line per
 * account. Heads and account lines share the same column constants, so moving a column moves both.
 * Pieces of a line are printed without an ending, and the last piece ends the line.
 */
#include "accounts/chart_page.hpp"

#include <string>

#include "books/account_files.hpp"
#include "common/devices/output_device.hpp"

namespace tallix {

namespace {

constexpr int kNumberColumn = 1;
constexpr int kNameColumn = 7;
constexpr int kBalanceColumn = 30;
constexpr int kFlagColumn = 45;

void print_at_column(OutputDevice& output, int column, std::string_view text,
                     Ending ending = Ending::kStay) {
  output.tab_to_column(column);
  output.print(text, ending);
}

void print_rule(OutputDevice& output) {
  output.print(std::string(68, '-'), Ending::kNewLine);
}

}  // namespace

void print_title_line(OutputDevice& output, std::string_view company_name,
                      std::string_view today) {
  // The form feed must stay the first character, so that the title opens the new page.
  output.print("\fChart Of Accounts - " + std::string(company_name) +
                   " Date: " + std::string(today),
               Ending::kNewLine);
}

void print_column_heads(OutputDevice& output) {
  print_rule(output);
  print_at_column(output, kNumberColumn, "ACCT");
  print_at_column(output, kNameColumn, "NAME");
  print_at_column(output, kBalanceColumn, "BALANCE");
  print_at_column(output, kFlagColumn, "FLAG", Ending::kNewLine);
  print_rule(output);
}

void print_account_line(OutputDevice& output, const Account& account) {
  print_at_column(output, kNumberColumn, account.number);
  print_at_column(output, kNameColumn, account.name);
  print_at_column(output, kBalanceColumn, account.beginning_balance);
  print_at_column(output, kFlagColumn, account.flag);
  // Printed without a tab, so the mark directly follows the flag. The single blank for other
  // accounts still has to be printed, as this call ends the line.
  output.print(account.deleted() ? "**DELETED**" : " ", Ending::kNewLine);
}

}  // namespace tallix

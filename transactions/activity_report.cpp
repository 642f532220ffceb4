#include "transactions/activity_report.hpp"

#include <optional>
#include <string>

#include "book_screens/transaction_lines.hpp"
#include "books/account_names.hpp"
#include "common/console/console.hpp"
#include "common/machine/number_text.hpp"
#include "common/screens/listing_page.hpp"
#include "common/screens/program_context.hpp"
#include "common/screens/screen_or_printer.hpp"
#include "transactions/transaction_books.hpp"

namespace tallix {

namespace {

// On the screen a page holds six transactions of three lines each.
constexpr int kLinesPerPage = 15;

void heading(OutputDevice& device, const TransactionBooks& books,
             const std::string& today) {
  device.print("\fActivity Listing - " + books.master.record().company_name +
                   " Date: " + today,
               Ending::kNewLine);
  transaction_columns(device);
}

// The two account numbers' values, each read once for its name and its
// total; none for a number beyond the range.
struct SideValues {
  std::optional<float> plus;
  std::optional<float> minus;
};

// An account number, one blank and the name shown beside it, in a text
// kept from one transaction to the next.
void account_side(std::string& side, TransactionBooks& books,
                  std::string_view account_number, std::optional<float> value) {
  side.assign(account_number);
  side += ' ';
  side += account_name_shown(books.accounts, value,
                             books.master.record().account_count);
}

// The two sides of a transaction as listed, both found before any line of
// it is printed: a look-up that stops the report leaves whole transactions
// only on the printer.
struct SideTexts {
  std::string plus;
  std::string minus;
};

void find_sides(SideTexts& texts, TransactionBooks& books,
                const TransactionView& transaction, const SideValues& sides) {
  account_side(texts.plus, books, transaction.plus_account, sides.plus);
  account_side(texts.minus, books, transaction.minus_account, sides.minus);
}

void list_transaction(OutputDevice& device, int number,
                      const TransactionView& transaction,
                      const SideTexts& texts) {
  transaction_lines(device, number, transaction, texts.plus, texts.minus);
  device.print(" ", Ending::kNewLine);
}

// A side counts when its account number reads as a number above 0.
bool counts(std::optional<float> account_number) {
  return account_number && *account_number > 0.0F;
}

}  // namespace

float add_to_total(float total, std::string_view amount) {
  return add_to_total(total, double_numeric_value(amount));
}

float add_to_total(float total, double amount) {
  return single_precision(static_cast<double>(total) + amount);
}

AfterOption activity_report(ProgramContext& context, TransactionBooks& books) {
  Console& console = context.console;
  float plus_total = 0.0F;
  float minus_total = 0.0F;
  const ListingOutput listing = ask_screen_or_printer(context);
  OutputDevice& device = *listing.device;

  heading(device, books, console.today());
  int line_count = 0;
  SideTexts texts;
  const float last = books.master.record().transaction_count;
  for (int number = 1; static_cast<float>(number) <= last; ++number) {
    // Nothing else reads the journal until the next transaction.
    const TransactionView transaction =
        books.transactions.view_transaction(number);
    const SideValues sides{account_number_value(transaction.plus_account),
                           account_number_value(transaction.minus_account)};
    find_sides(texts, books, transaction, sides);
    list_transaction(device, number, transaction, texts);
    line_count += 3;
    // The amount is read only for a side that counts, and in double
    // precision: an amount beyond the single range is added as it is, and
    // only a total beyond the range stops the report.
    std::optional<double> amount;
    if (counts(sides.plus)) {
      amount = double_numeric_value(transaction.amount);
      plus_total = add_to_total(plus_total, *amount);
    }
    if (counts(sides.minus)) {
      if (!amount) amount = double_numeric_value(transaction.amount);
      minus_total = add_to_total(minus_total, *amount);
    }
    if (listing.to_screen() && line_count > kLinesPerPage) {
      next_listing_page(console, "<MORE> Hit RETURN to Continue ");
      line_count = 0;
    }
  }

  device.print("TOTAL PLUS ACCTS = $");
  device.print_number(plus_total);
  device.print("// TOTAL MINUS ACCTS = $");
  device.print_number(minus_total, Ending::kNewLine);
  device.print(plus_total != minus_total ? "** OUT OF BALANCE **" : " ",
               Ending::kNewLine);
  if (listing.to_screen()) {
    last_listing_page(console);
  }
  device.close();
  return AfterOption::kRestart;
}

}  // namespace tallix

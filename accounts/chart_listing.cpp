/*
 * Sorts the account index, then lists the accounts through one output device, whether screen or
 * printer. The page-breaking rules differ between the two, while the line printing is shared.
 */
#include "accounts/chart_listing.hpp"

#include <string>

#include "accounts/account_books.hpp"
#include "accounts/chart_page.hpp"
#include "common/console/console.hpp"
#include "common/screens/listing_page.hpp"
#include "common/screens/prompt_box.hpp"
#include "common/screens/screen_or_printer.hpp"

namespace tallix {

namespace {

constexpr int kScreenPageLines = 16;
constexpr int kPrinterPageLines = 51;

}  // namespace

void chart_listing(ProgramContext& context, AccountBooks& books) {
  Console& console = context.console;
  const float account_count = books.master.record().account_count;
  const std::string& company_name = books.master.record().company_name;

  prompt_box(console, " SORTING CHART OF ACCOUNTS ");
  console.present();
  // Must come before the listing loop, which reads accounts by their position in the sorted index.
  books.files.sort_index(account_count);

  const ListingOutput listing = ask_screen_or_printer(context);
  OutputDevice& output = *listing.device;
  // On the printer, "P" heads every page whole, "p" repeats only the column
  // heads.
  const bool whole_headings = listing.key == 'P';

  print_title_line(output, company_name, console.today());
  print_column_heads(output);
  int line_count = 0;
  const int last = index_length(account_count);
  for (int position = 1; position <= last; ++position) {
    print_account_line(output, books.files.read_indexed_account(position));
    ++line_count;
    if (listing.to_screen() && line_count >= kScreenPageLines) {
      line_count = 0;
      next_listing_page(console, "Hit RETURN to Continue");
    } else if (!listing.to_screen() && line_count >= kPrinterPageLines) {
      line_count = 0;
      if (whole_headings) {
        print_title_line(output, company_name, console.today());
      }
      print_column_heads(output);
    }
  }

  if (listing.to_screen()) {
    last_listing_page(console);
  }
  output.close();
}

}  // namespace tallix

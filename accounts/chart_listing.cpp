#include "accounts/chart_listing.hpp"

#include <string>

#include "accounts/account_books.hpp"
#include "accounts/chart_page.hpp"
#include "console/console.hpp"
#include "console/line_input.hpp"
#include "devices/output_device.hpp"
#include "screens/listing_page.hpp"
#include "screens/one_key_question.hpp"
#include "screens/prompt_box.hpp"

namespace tallix {

namespace {

// The key at the output question; the two printer keys page differently.
enum class ListingOutput {
  kScreen,        // "S" or "s"
  kPrinterPages,  // "P": every page with the whole heading
  kPrinterRules,  // "p": later pages with the column heads only
};

constexpr int kScreenPageLines = 16;
constexpr int kPrinterPageLines = 51;

void in_prompt_box(Console& console, std::string_view text) {
  prompt_box(console);
  console.place_cursor(10, 20);
  console.print(text);
}

// A wrong key beeps; the question is not printed again.
ListingOutput ask_for_output(Console& console) {
  in_prompt_box(console, "To (S)creen or (P)rinter - ");
  for (;;) {
    switch (letter_position(console.wait_key(), "SsPp")) {
      case 1:
      case 2:
        return ListingOutput::kScreen;
      case 3:
        return ListingOutput::kPrinterPages;
      case 4:
        return ListingOutput::kPrinterRules;
      default:
        console.beep();
    }
  }
}

}  // namespace

void chart_listing(ProgramContext& context, AccountBooks& books) {
  Console& console = context.console;
  const float account_count = books.master.record().account_count;
  const std::string& company_name = books.master.record().company_name;

  in_prompt_box(console, " SORTING CHART OF ACCOUNTS ");
  console.present();
  books.files.sort_index(account_count);

  const ListingOutput choice = ask_for_output(console);
  ScreenDevice screen(console);
  PrinterDevice printer(context.printer);
  OutputDevice& output = choice == ListingOutput::kScreen
                             ? static_cast<OutputDevice&>(screen)
                             : static_cast<OutputDevice&>(printer);
  if (choice != ListingOutput::kScreen) {
    in_prompt_box(console, "Printing List");
    console.present();
  }

  print_title_line(output, company_name, console.today());
  print_column_heads(output);
  int line_count = 0;
  const int last = index_length(account_count);
  for (int position = 1; position <= last; ++position) {
    print_account_line(output, books.files.read_indexed_account(position));
    ++line_count;
    if (choice == ListingOutput::kScreen && line_count >= kScreenPageLines) {
      line_count = 0;
      next_listing_page(console, "Hit RETURN to Continue");
    } else if (choice != ListingOutput::kScreen &&
               line_count >= kPrinterPageLines) {
      line_count = 0;
      if (choice == ListingOutput::kPrinterPages) {
        print_title_line(output, company_name, console.today());
      }
      print_column_heads(output);
    }
  }

  if (choice == ListingOutput::kScreen) {
    console.place_cursor(22, 1);
    line_input_text(console, "Hit Return to Continue ", QuestionMark::kNone);
  }
  output.close();
}

}  // namespace tallix

#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/screens/screen_or_printer.hpp"

namespace tallix {

class Console;

// A listing in pages, each under the whole heading, whose first line starts
// with a form feed: a new page on the printer, a cleared screen on the
// screen.
//
// On the screen the heading fills the rows from row 1 and the lines go on
// below it down to row 20: at a full page it waits at row 22 with "Hit
// RETURN to Continue", blanks the rows below the heading and goes on there;
// at the end it waits with "Hit Return to Continue ". A line too long for one
// row takes the rows it wraps onto and is never split across two pages.
//
// On the printer a page holds 51 lines below the heading, and each page
// begins with the whole heading. Lines end CR LF and are never cut.
class PagedListing {
 public:
  static constexpr int kLastScreenRow = 20;
  static constexpr int kPrinterPageLines = 51;

  // Prints the first heading to the output chosen.
  PagedListing(Console& console, ListingOutput output,
               std::vector<std::string> heading);

  // One line of the listing, ended.
  void line(std::string_view text);
  // Lines kept together on one page, such as a transaction and the figures
  // below it; a group taller than a page goes on line by line.
  void lines(std::span<const std::string> group);
  // A new page under another heading, for a listing of two parts.
  void next_part(std::vector<std::string> heading);
  // The screen's last wait, then the output is closed (the printer's bytes
  // go out).
  void finish();

 private:
  // Rows (screen) or lines (printer) the line takes.
  int size_of(std::string_view text) const;
  void print_heading();
  void next_page();

  Console& console_;
  ListingOutput output_;
  std::vector<std::string> heading_;
  int first_row_ = 1;  // on the screen, the row below the heading
  int page_size_ = 0;  // rows (screen) or lines (printer) of a page
  int used_ = 0;       // of the page so far
};

// Rows a line ended with a new line takes on the screen: the console wraps
// after column 80, so a line of 80 characters takes two.
int screen_rows(std::string_view text);

// The heading and the lines in pages, to the end.
void print_listing(Console& console, ListingOutput output,
                   std::vector<std::string> heading,
                   const std::vector<std::string>& body);
// The same with lines in groups, each kept on one page.
using LineGroups = std::vector<std::vector<std::string>>;
void print_listing(Console& console, ListingOutput output,
                   std::vector<std::string> heading, const LineGroups& body);

}  // namespace tallix

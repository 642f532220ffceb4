/*
 * Breaks a listing into pages for the screen or the printer, counting screen rows for the one and
 * lines for the other. The constructor sets the page size and prints the heading; line and lines
 * then turn the page when the next text would not fit, with used_ holding what the current page
 * has taken below its heading. finish must come last, since it is what closes the output. The two
 * print_listing functions run that whole course for a finished body.
 */
#include "reports/paged_listing.hpp"

#include <algorithm>
#include <utility>

#include "common/console/console.hpp"
#include "common/console/line_input.hpp"
#include "common/screens/listing_page.hpp"

namespace tallix {

// An empty line still takes its one row; 79 characters take 79 / 80 + 1 = 1 row, and 160 take 3.
int screen_rows(std::string_view text) {
  return static_cast<int>(text.size() / 80) + 1;
}

PagedListing::PagedListing(Console& console, ListingOutput output,
                           std::vector<std::string> heading)
    : console_(console),
      output_(std::move(output)),
      heading_(std::move(heading)) {
  // The parameters have been moved from by now, so the body reads the members. A heading of three
  // short lines gives first_row_ 4 and page_size_ 20 - 3 = 17.
  if (output_.to_screen()) {
    int heading_rows = 0;
    for (const std::string& text : heading_) {
      heading_rows += screen_rows(text);
    }
    first_row_ = heading_rows + 1;
    // A page keeps at least one row, however tall the heading.
    page_size_ = std::max(1, kLastScreenRow - heading_rows);
  } else {
    page_size_ = kPrinterPageLines;
  }
  print_heading();
}

void PagedListing::print_heading() {
  bool first = true;
  for (const std::string& text : heading_) {
    output_.device->print(first ? "\f" + text : text, Ending::kNewLine);
    first = false;
  }
  // An empty heading has no line to carry the form feed, so it is sent alone and the page still
  // starts.
  if (first) {
    output_.device->print("\f");
  }
}

void PagedListing::next_page() {
  used_ = 0;
  if (output_.to_screen()) {
    next_listing_page(console_, "Hit RETURN to Continue", first_row_);
  } else {
    print_heading();
  }
}

int PagedListing::size_of(std::string_view text) const {
  return output_.to_screen() ? screen_rows(text) : 1;
}

void PagedListing::line(std::string_view text) {
  const int size = size_of(text);
  // With nothing on the page yet there is no turn: a line larger than a whole page would otherwise
  // leave an empty page before it.
  if (used_ > 0 && used_ + size > page_size_) {
    next_page();
  }
  output_.device->print(text, Ending::kNewLine);
  used_ += size;
  // The screen waits as soon as its page is full, the last line included,
  // as the chart listing does; the printer starts a page only for a line
  // that is still to come, so no page holds the heading alone.
  if (output_.to_screen() && used_ >= page_size_) {
    next_page();
  }
}

void PagedListing::lines(std::span<const std::string> group) {
  int size = 0;
  for (const std::string& text : group) {
    size += size_of(text);
  }
  // Turns early so that the group stays whole: with 49 of 51 lines used, a group of 3 goes to the
  // next page. A group larger than a page gains nothing by that and starts where the listing
  // stands.
  if (size <= page_size_ && used_ > 0 && used_ + size > page_size_) {
    next_page();
  }
  for (const std::string& text : group) {
    line(text);
  }
}

void PagedListing::next_part(std::vector<std::string> heading) {
  heading_ = std::move(heading);
  used_ = 0;
  print_heading();
}

void PagedListing::finish() {
  if (output_.to_screen()) {
    console_.place_cursor(22, 1);
    line_input_text(console_, "Hit Return to Continue ", QuestionMark::kNone);
  }
  output_.device->close();
}

void print_listing(Console& console, ListingOutput output,
                   std::vector<std::string> heading,
                   const std::vector<std::string>& body) {
  PagedListing listing(console, std::move(output), std::move(heading));
  for (const std::string& text : body) {
    listing.line(text);
  }
  listing.finish();
}

void print_listing(Console& console, ListingOutput output,
                   std::vector<std::string> heading, const LineGroups& body) {
  PagedListing listing(console, std::move(output), std::move(heading));
  for (const std::vector<std::string>& group : body) {
    listing.lines(group);
  }
  listing.finish();
}

}  // namespace tallix

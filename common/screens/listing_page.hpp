#pragma once

#include <string_view>

namespace tallix {

class Console;

// A full page of a listing on the screen: waits at row 22 with the prompt
// (nothing is added to it, what is typed is ignored), then blanks the rows
// from first_row (5, below a heading of four lines) to 22 and goes on at
// first_row.
void next_listing_page(Console& console, std::string_view prompt,
                       int first_row = 5);
// The end of a listing on the screen: waits at row 22 with "Hit Return to
// Continue " before the screen is left (what is typed is ignored).
void last_listing_page(Console& console);

}  // namespace tallix

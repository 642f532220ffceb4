#pragma once

#include <string_view>

namespace tallix {

class Console;

// A full page of a listing on the screen: waits at row 22 with the prompt
// (nothing is added to it, what is typed is ignored), then blanks rows 5 to
// 22 below the heading and goes on at row 5.
void next_listing_page(Console& console, std::string_view prompt);
// The end of a listing on the screen: waits at row 22 with "Hit Return to
// Continue " before the screen is left (what is typed is ignored).
void last_listing_page(Console& console);

}  // namespace tallix

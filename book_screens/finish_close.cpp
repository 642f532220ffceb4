#include "book_screens/finish_close.hpp"

#include <string>
#include <vector>

#include "books/year_end.hpp"
#include "books/year_end_standing.hpp"
#include "common/console/console.hpp"
#include "common/screens/prompt_box.hpp"

namespace tallix {

namespace {

constexpr int kFirstLineRow = 13;
constexpr int kLastLineRow = 22;
constexpr int kLineColumn = 2;

// The refusal: the prompt box says the books stay as they are, the lines
// below it name each file and its owner; any key goes on.
void refuse(Console& console, const std::vector<StrangeName>& strange) {
  prompt_box(console, "** The books were not opened **");
  int row = kFirstLineRow;
  for (const StrangeName& odd : strange) {
    for (const std::string& line : refusal_lines(odd)) {
      if (row > kLastLineRow) break;
      console.place_cursor(row++, kLineColumn);
      console.print(line.substr(0, 80 - kLineColumn));
    }
  }
  console.wait_key();
}

}  // namespace

bool finish_an_unfinished_close(Console& console, Storage& storage) {
  const YearEndStanding standing = year_end_standing(storage);
  if (!standing.strange.empty()) {
    refuse(console, standing.strange);
    return false;
  }
  remove_leftovers(storage, standing);
  if (standing.unfinished) {
    prompt_box(console, "Year-end close interrupted: finishing it now");
    console.present();
    finish_year_end(storage);
    console.wait_key();
  }
  return true;
}

}  // namespace tallix

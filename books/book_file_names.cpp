/*
 * Compares names without regard to case by bringing both sides to upper case first; the wider test
 * for the books' files takes in the narrower one, and a closed year's folder is known by its
 * prefix, its length and its digits.
 */
#include "books/book_file_names.hpp"

#include <algorithm>

namespace tallix {

std::string upper_case(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

bool replaced_whole(std::string_view name) {
  const std::string upper = upper_case(name);
  return std::any_of(
      kFilesReplacedWhole.begin(), kFilesReplacedWhole.end(),
      [&](const char* file) { return upper == upper_case(file); });
}

bool names_a_file_of_the_books(std::string_view name) {
  const std::string upper = upper_case(name);
  return replaced_whole(name) ||
         std::any_of(
             kBesideTheBooks.begin(), kBesideTheBooks.end(),
             [&](const char* file) { return upper == upper_case(file); });
}

std::optional<int> closed_year_named(std::string_view name) {
  if (name.size() != kClosedYearPrefix.size() + 4 ||
      upper_case(name.substr(0, kClosedYearPrefix.size())) !=
          kClosedYearPrefix) {
    return std::nullopt;
  }
  // The length test above leaves exactly four characters, so the number cannot overflow: "1987"
  // builds up as 1, 19, 198, 1987.
  int year = 0;
  for (const char c : name.substr(kClosedYearPrefix.size())) {
    if (c < '0' || c > '9') return std::nullopt;
    year = year * 10 + (c - '0');
  }
  return year;
}

}  // namespace tallix

/*
 * Joins texts with commas; an empty list gives an empty text.
 */
#include "periods/screen_lines.hpp"

namespace tallix {

std::string listed(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) {
    if (!out.empty()) out += ", ";
    out += item;
  }
  return out;
}

}  // namespace tallix

/*
 * Takes lines off the front of the text until the rest fits with its indent. That rest is the last
 * line, so an empty text gives one empty line.
 */
#include "reports/wrapped_lines.hpp"

#include <algorithm>

namespace tallix {

namespace {

constexpr std::string_view kIndent = "  ";

}  // namespace

std::vector<std::string> wrapped_lines(std::string_view text, int width) {
  // At least 3, so that the indent leaves room for one character and every turn shortens the rest.
  const auto most = static_cast<std::size_t>(std::max(width, 3));
  std::vector<std::string> lines;
  std::string_view rest = text;
  std::string_view indent;
  while (indent.size() + rest.size() > most) {
    const std::size_t room = most - indent.size();
    std::size_t cut = rest.rfind(' ', room);
    std::size_t next = cut + 1;
    if (cut == std::string_view::npos || cut == 0) {
      cut = room;  // no blank to break at: the word is broken
      next = room;
    }
    std::string line(indent);
    line += rest.substr(0, cut);
    lines.push_back(std::move(line));
    rest = rest.substr(next);
    indent = kIndent;
  }
  std::string line(indent);
  line += rest;
  lines.push_back(std::move(line));
  return lines;
}

}  // namespace tallix

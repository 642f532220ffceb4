/*
 * Compares two texts line by line and gives the changed lines in hunks. The texts are cut into
 * lines, paired through a table of longest common subsequences, marked, and printed with kContext
 * lines around each change. The lines are views into both texts, which must outlive them.
 */
#include "golden/line_diff.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace tallix::testing {
namespace {

constexpr std::size_t kContext = 2;

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

struct DiffLine {
  char mark = ' ';
  std::size_t line_number = 0;  // in the expected text for ' ' and '-'
  std::string_view text;
};

// The longest common subsequence of lines, walked from the start.
std::vector<DiffLine> diff_lines(const std::vector<std::string_view>& a,
                                 const std::vector<std::string_view>& b) {
  const std::size_t width = b.size() + 1;
  std::vector<std::size_t> common((a.size() + 1) * width, 0);
  // common[i * width + j] is the most lines that a from i and b from j share in order. The extra
  // last row and column stay 0, and filling backwards has each cell's neighbours ready.
  for (std::size_t i = a.size(); i-- > 0;) {
    for (std::size_t j = b.size(); j-- > 0;) {
      common[i * width + j] = a[i] == b[j]
                                  ? common[(i + 1) * width + j + 1] + 1
                                  : std::max(common[(i + 1) * width + j],
                                             common[i * width + j + 1]);
    }
  }
  std::vector<DiffLine> lines;
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() || j < b.size()) {
    if (i < a.size() && j < b.size() && a[i] == b[j]) {
      lines.push_back({' ', i + 1, a[i]});
      ++i;
      ++j;
    } else if (i < a.size() &&
               (j == b.size() ||
                common[(i + 1) * width + j] >= common[i * width + j + 1])) {
      // On a tie the removal comes first, so a changed line reads as "-" and then "+".
      lines.push_back({'-', i + 1, a[i]});
      ++i;
    } else {
      lines.push_back({'+', i + 1, b[j]});
      ++j;
    }
  }
  return lines;
}

}  // namespace

std::string line_diff(std::string_view expected, std::string_view actual) {
  const std::vector<DiffLine> lines =
      diff_lines(lines_of(expected), lines_of(actual));
  std::vector<bool> shown(lines.size(), false);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (lines[n].mark == ' ') continue;
    // n - kContext would wrap around below zero; for n = 1 the range shown is 0 to 3.
    const std::size_t from = n >= kContext ? n - kContext : 0;
    for (std::size_t k = from; k < lines.size() && k <= n + kContext; ++k) {
      shown[k] = true;
    }
  }
  std::string text;
  bool in_hunk = false;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (!shown[n]) {
      in_hunk = false;
      continue;
    }
    // Changes at entries 5 and 10 show 3 to 12 as one hunk; at 5 and 11, entry 8 stays hidden and
    // a second heading follows.
    if (!in_hunk) {
      text += "@@ line " + std::to_string(lines[n].line_number) + "\n";
      in_hunk = true;
    }
    text += lines[n].mark;
    text += lines[n].text;
    text += '\n';
  }
  return text;
}

}  // namespace tallix::testing

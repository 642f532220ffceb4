#pragma once

#include <string>
#include <utility>
#include <vector>

#include "figures/model/figures.hpp"

namespace tallix {

// What the statements of every cycle show on the screen that their columns
// cannot hold (shown there as "*"): the income statement's and the balance
// sheet's columns of kScreenFigureWidth, the budget report's narrower
// ones. For the check of the books, which names each.
struct StatementsTooWide {
  // By chart line: the first figure of the account's lines of the income
  // statement or the balance sheet too wide for its column; empty: none.
  std::vector<std::string> screen_figure;
  // By chart line: the first figure of its budget report lines too wide,
  // as the check's sentence ("figure X is wider than the budget report's
  // ACTUAL column of 13 (shown there as *)"); empty: none.
  std::vector<std::string> budget_problem;
  // The totals' lines: what each is about ("Income statement NET INCOME")
  // and the sentence.
  std::vector<std::pair<std::string, std::string>> totals;
};

StatementsTooWide statements_too_wide(const Figures& figures);

// "figure X is wider than the screen's column of 17 (shown there as *)".
std::string wider_than_the_screen(const std::string& figure);

}  // namespace tallix

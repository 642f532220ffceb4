/*
 * Checks on which screen row each option of a framed menu stands. A menu is turned into one string
 * with a character per row, so a whole layout is compared at once and gaps show as dots.
 */
#include "common/screens/framed_menu.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tallix::testing {
namespace {

// The key label each frame row from 5 to 16 shows; '.' for an empty row.
std::string labels_by_row(const Menu& menu) {
  std::string labels;
  // The first character stands for row 5, so the row of a character is its index plus 5.
  for (int row = 5; row <= 16; ++row) {
    const std::optional<MenuOption> option = option_on_row(menu, row);
    labels += option ? option->key_label : '.';
  }
  return labels;
}

TEST(FramedMenu, OptionsStandEveryOtherRowOrOneToARow) {
  const Menu spaced{
      "** SPACED **",
      {MenuOption{'1', "One"}, MenuOption{'2', "Two"}, MenuOption{'3', "Three"},
       MenuOption{'4', "Four"}, std::nullopt, MenuOption{'X', "Exit"}},
      "1234Xx"};
  // Rows 6, 8, 10, 12, (14 empty), 16.
  EXPECT_EQ(labels_by_row(spaced), ".1.2.3.4...X");

  const Menu compact{
      "** COMPACT **",
      {MenuOption{'1', "One"}, MenuOption{'2', "Two"}, MenuOption{'3', "Three"},
       MenuOption{'4', "Four"}, MenuOption{'5', "Five"}, MenuOption{'6', "Six"},
       MenuOption{'7', "Seven"}, MenuOption{'8', "Eight"},
       MenuOption{'X', "Exit"}},
      "12345678Xx",
      MenuRows::kOneToARow};
  // Rows 6 to 13, then 16.
  EXPECT_EQ(labels_by_row(compact), ".12345678..X");
  // Rows just outside the span drawn above must give no option either.
  EXPECT_FALSE(option_on_row(compact, 4));
  EXPECT_FALSE(option_on_row(compact, 17));
}

}  // namespace
}  // namespace tallix::testing

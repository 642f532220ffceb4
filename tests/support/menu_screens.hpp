/*
 * Holds the expected text of each menu as data and builds the full screen from it, so a test can
 * compare whole rows. Each option carries its own screen row, counted from 1, and menu_rows()
 * turns that into an index counted from 0. The frame is the same for the menus; the banner, the
 * options and the company name are what differ.
 */
#pragma once

// The framed menus as the user sees them: the banner, the options on their
// rows, the company name and the prompt below the frame.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/text.hpp"

namespace tallix::testing {

// Holds views only, so the text behind them must outlive it; the menus below use literals, which
// do. Option rows belong within 5 to 16, the blank part of the frame.
struct MenuText {
  std::string_view banner;
  std::vector<std::pair<int, std::string_view>> options;  // row, text
};

// Six options on rows 6 to 11 leave 12 to 15 as blank framed rows before the exit on 16.
inline const MenuText kMainMenu{"** MAIN MENU **",
                                {{6, "   <1>  Master File Setup"},
                                 {7, "   <2>  Account Setup"},
                                 {8, "   <3>  Transactions"},
                                 {9, "   <4>  Reports and Export"},
                                 {10, "   <5>  Periods and Budgets"},
                                 {11, "   <6>  Reconcile an Account"},
                                 {16, "   <X>  Exit"}}};

// One option to a row, as the reports menu: row 11 is empty.
inline const MenuText kPeriodsMenu{"** PERIODS AND BUDGETS **",
                                   {{6, "   <1>  Close the Month"},
                                    {7, "   <2>  Post the Auto-Journal"},
                                    {8, "   <3>  Enter Budgets"},
                                    {9, "   <4>  Close the Year"},
                                    {10, "   <5>  Reopen"},
                                    {11, "   <6>  Company Details"},
                                    {12, "   <7>  Standing Entries"},
                                    {16, "   <X>  Exit to Main Menu"}}};

// Options stand on every second row here, so the odd rows between them are expected blank but
// framed.
inline const MenuText kAccountMenu{
    "** ACCT SETUP **",
    {{6, "   <1>  Enter a New Account"},
     {8, "   <2>  Display an Account"},
     {10, "   <3>  Change an Account"},
     {12, "   <4>  Print/Display Chart of Accts"},
     {16, "   <X>  Exit to Main Menu"}}};

// Five options two rows apart reach row 14, which still leaves row 15 blank above the exit.
inline const MenuText kTransactionsMenu{
    "** TRANSACTION **",
    {{6, "   <1>  Enter Transactions"},
     {8, "   <2>  Display a Transaction"},
     {10, "   <3>  Change a Transaction"},
     {12, "   <4>  Print/Display Activity Report"},
     {14, "   <5>  Enter Auto-Journal Transactions"},
     {16, "   <X>  Exit to Main Menu"}}};

// Eight options two rows apart would run from row 6 to row 20, past the frame, so they stand on
// consecutive rows.
inline const MenuText kReportsMenu{"** REPORTS **",
                                   {{6, "   <1>  Trial Balance"},
                                    {7, "   <2>  Account Activity"},
                                    {8, "   <3>  Check the Books"},
                                    {9, "   <4>  Export the Books"},
                                    {10, "   <5>  Income Statement"},
                                    {11, "   <6>  Balance Sheet"},
                                    {12, "   <7>  Budget Report"},
                                    {13, "   <8>  Owner's View"},
                                    {16, "   <X>  Exit to Main Menu"}}};

// "║", the text padded to 72 columns, "║".
inline std::string framed(std::string_view inside) {
  // The borders make the row 74 columns wide, but each takes three bytes in UTF-8, so the string's
  // size is larger than its width.
  return "\u2551" + padded(inside, 72) + "\u2551";
}

// Rows 1 to 20 of the menu's screen.
inline std::vector<std::string> menu_rows(const MenuText& menu,
                                          std::string_view company_name) {
  // Row n is at index n - 1; rows 1 and 18 are never filled and stay empty strings.
  std::vector<std::string> rows(20);
  // The top edge must span the same 72 columns as the rows: 27, the 16 of the spaced title, and
  // 29.
  rows[1] = "\u2554" + repeated("\u2550", 27) + "  Tallixledger  " +
            repeated("\u2550", 29) + "\u2557";
  rows[2] = framed(menu.banner);
  rows[3] = "\u2560" + repeated("\u2550", 72) + "\u2563";
  // Blanks the inside first, so that the options then replace only their own rows.
  for (int row = 5; row <= 16; ++row) {
    rows[row - 1] = framed("");
  }
  for (const auto& [row, text] : menu.options) {
    rows[row - 1] = framed(text);
  }
  rows[16] = "\u255a" + repeated("\u2550", 72) + "\u255d";
  // The name starts in column 22 of row 19, outside the frame, with nothing padded after it.
  rows[18] = std::string(21, ' ') + std::string(company_name);
  rows[19] = "                     Enter your Selection";
  return rows;
}

}  // namespace tallix::testing

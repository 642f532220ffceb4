/*
 * Lays a finished balance sheet out as text lines: heading, assets, liabilities, equity and the
 * grand total. Two lambdas write the rows, one for totals and other named amounts, one for a list
 * of accounts, and both put their figures in the same column. Nothing is summed here; amounts are
 * printed with the signs the sheet holds.
 */
#include "figures/statements/balance_sheet_lines.hpp"

#include "figures/listings/listing_columns.hpp"

namespace tallix {

namespace {

// The column holds the screen's figure width, as the trial balance's do.
constexpr int kBalanceEnd = 76;
// Both end columns belong to the figure, hence the + 1: a width of 14 would run from 63 to 76.
constexpr int kBalanceFirst = kBalanceEnd - kScreenFigureWidth + 1;

}  // namespace

ListingLines balance_sheet_lines(const Figures& figures,
                                 const BalanceSheet& sheet,
                                 const CalendarDate& today, FigureRoom room) {
  ListingLines lines;
  lines.heading = statement_heading(
      "Balance Sheet", figures, today,
      sheet.through_cycle == 0 ? std::string("All Cycles")
                               : "Through " + cycle_title(sheet.through_cycle),
      {{kBalanceEnd, "BALANCE"}});

  const auto named_line = [&](std::string_view name, const Amount& amount) {
    std::string text;
    place_at(text, 7, name);
    place_figure(text, kBalanceFirst, kBalanceEnd, figures.money(amount), room);
    lines.add(text);
  };
  // Zero balances are not filtered here, since the sheet has already dropped such accounts apart
  // from titles.
  const auto accounts = [&](const std::vector<BalanceSheetLine>& listed) {
    for (const BalanceSheetLine& line : listed) {
      const ChartAccount& account = figures.account(line.account);
      std::string text(listed_number(account));
      place_at(text, 7, without_padding(account.account.name()));
      if (account.deleted()) place_at(text, 24, kDeletedMark);
      // A title is a heading: its figure only when it has one.
      if (!account.title() || !line.balance.is_zero()) {
        place_figure(text, kBalanceFirst, kBalanceEnd,
                     figures.money(line.balance), room);
      }
      lines.add(text);
    }
  };
  lines.add("ASSETS");
  accounts(sheet.assets);
  named_line("TOTAL ASSETS", sheet.total_assets);
  lines.add(std::string());
  lines.add("LIABILITIES");
  accounts(sheet.liabilities);
  named_line("TOTAL LIABILITIES", sheet.total_liabilities);
  lines.add(std::string());
  lines.add("EQUITY");
  // The sum of these accounts gets no row of its own; it is only a part of TOTAL EQUITY.
  accounts(sheet.equity);
  named_line(kOpeningEquityLine, sheet.opening_equity);
  named_line("Net income", sheet.net_income);
  // Leaving the row out hides no amount: without amounts its closing is zero, so the rows shown
  // still add up to TOTAL EQUITY.
  if (sheet.not_on_file_shown) named_line(kNotOnFileLine, sheet.not_on_file);
  named_line("TOTAL EQUITY", sheet.total_equity);
  lines.add(std::string(kStatementRule));
  named_line("TOTAL LIABILITIES AND EQUITY",
             sheet.total_liabilities_and_equity);
  return lines;
}

}  // namespace tallix

/*
 * Draws the screen that closes an export: a row for each file written, then the transactions left
 * out with their reasons. Every line is cut to the row's width before it is printed. Rows are
 * fixed: files start at row 6 and the count of those left out is on row 13, so there is room for
 * seven files before the two meet.
 */
#include "reports/export_summary.hpp"

#include <algorithm>
#include <string>

#include "common/console/console.hpp"
#include "figures/model/figures.hpp"

namespace tallix {

namespace {

// Rows 15 to 20 hold the reasons; the last of them says how many more
// there are when they do not all fit.
constexpr int kFirstReasonRow = 15;
constexpr int kReasonRows = 6;
constexpr std::size_t kWidth = 79;

std::string_view what_it_is(ExportFormat format) {
  switch (format) {
    case ExportFormat::kHledger:
      return "hledger journal";
    case ExportFormat::kLedger:
      return "ledger journal";
    case ExportFormat::kBeancount:
      return "beancount ledger";
    case ExportFormat::kJournalCsv:
      return "the journal, CSV";
    case ExportFormat::kChartCsv:
      return "the chart, CSV";
    case ExportFormat::kBalanceCsv:
      return "the balances, CSV";
  }
  // Reached only by a value outside the cases above. Having no default lets a compiler that checks
  // switches point out a format added without its words.
  return "";
}

// Only 1 takes the singular: 0 gives "0 accounts".
std::string counted(std::size_t count, std::string_view one,
                    std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Text already at or over the width is kept whole, so a long name pushes the next column right
// instead of losing letters.
std::string padded(std::string text, std::size_t width) {
  text.resize(std::max(text.size(), width), ' ');
  return text;
}

// A line of the screen within its row.
std::string fitted(std::string text) {
  if (text.size() > kWidth) {
    // Leaves room for the dots: 80 characters become 76 and "...", 79 in all.
    text.resize(kWidth - 3);
    text += "...";
  }
  return text;
}

void line_at(Console& console, int row, const std::string& text) {
  console.place_cursor(row, 1);
  console.print(fitted(text));
}

}  // namespace

void show_export_summary(Console& console, const Figures& figures,
                         const std::vector<ExportedFile>& files,
                         const std::vector<LeftOut>& left_out) {
  console.clear();
  line_at(console, 2,
          " Export of the Books - " + figures.books().master.company_name);
  line_at(console, 4, " Written into the folder EXPORT/:");
  int row = 6;
  for (const ExportedFile& file : files) {
    // The chart file holds accounts, so its count comes from the figures and its transactions
    // number is not used.
    const std::string holds =
        file.format == ExportFormat::kChartCsv
            ? counted(figures.accounts().size(), "account", "accounts")
            : counted(static_cast<std::size_t>(file.transactions),
                      "transaction", "transactions");
    line_at(console, row++,
            "   " + padded(std::string(export_file_name(file.format)), 18) +
                padded(std::string(what_it_is(file.format)), 20) + holds);
  }
  if (left_out.empty()) {
    line_at(console, 13, " No transaction was left out.");
  } else {
    line_at(console, 13,
            " " + counted(left_out.size(), "transaction", "transactions") +
                " left out of every file:");
    // Six reasons fill the rows exactly. With 9, five are shown and the last row says "and 4
    // more"; with 7, five are shown and 2 more, so "1 more" never comes up.
    const bool all_fit = left_out.size() <= kReasonRows;
    const std::size_t shown = all_fit ? left_out.size() : kReasonRows - 1;
    for (std::size_t i = 0; i < shown; ++i) {
      line_at(console, kFirstReasonRow + static_cast<int>(i),
              "   " + left_out[i].reason);
    }
    if (!all_fit) {
      line_at(console, kFirstReasonRow + kReasonRows - 1,
              "   and " + std::to_string(left_out.size() - shown) +
                  " more: Check the Books lists every one");
    }
  }
  line_at(console, 22, " Hit any key to return to the Menu -");
  console.wait_key();
}

}  // namespace tallix

/*
 * Builds the opening entry from the chart: an account whose opening is not zero gives one posting,
 * or one for each part when the reconciliation splits it. Each posting carries the mark the
 * journal puts before the account. The total is handed over with them, for the writer to balance
 * against equity.
 */
#include "figures/export/opening_entry.hpp"

#include "figures/export/writers.hpp"

namespace tallix {

namespace {

// The parts of an account's opening posting: each item brought forward of
// a reconciled account its own posting under its mark; none: one posting.
const std::vector<OpeningPart>* opening_parts(const ExportOptions& options,
                                              ChartLine line) {
  // No reconciliation and no parts for the line both come out as null, which sends opening_entry
  // to the single posting.
  if (options.statuses == nullptr) return nullptr;
  const std::vector<OpeningPart>& parts = options.statuses->opening_parts(line);
  return parts.empty() ? nullptr : &parts;
}

std::string_view opening_mark(const ExportOptions& options, ChartLine line) {
  return options.statuses != nullptr &&
                 options.statuses->opening_reconciled(line)
             ? "* "
             : "";
}

}  // namespace

OpeningEntry opening_entry(const Figures& figures,
                           const ExportOptions& options) {
  OpeningEntry entry;
  const std::vector<ChartAccount>& accounts = figures.accounts();
  for (std::size_t line = 0; line < accounts.size(); ++line) {
    const ChartAccount& account = accounts[line];
    if (account.opening.is_zero()) continue;
    // Added from the account's whole opening before any split, so the parts do not count again.
    entry.total += account.opening;
    const ChartLine chart_line(static_cast<int>(line));
    if (const std::vector<OpeningPart>* parts =
            opening_parts(options, chart_line)) {
      for (const OpeningPart& part : *parts) {
        entry.postings.push_back(
            OpeningPosting{line, part.amount, status_mark(part.status)});
      }
    } else {
      entry.postings.push_back(OpeningPosting{
          line, account.opening, opening_mark(options, chart_line)});
    }
  }
  return entry;
}

}  // namespace tallix

#pragma once

#include <filesystem>

namespace tallix::bench {

// The books at capacity made ready for the periods program, from the
// shuffled books (whose current cycle is 12):
// - `month`: the same books at cycle 3, for the month-end close;
// - `year`: at cycle 12 with every amount 1.25 and every beginning balance
//   100, so that every new balance fits its field and the year-end close
//   runs to its end (the capacity books' own figures are too wide for it);
// - `year_logged`: the `year` books at cycle 11, whose month-end close
//   through the audit log (logged_month_close) moves them to cycle 12 with
//   AUDIT.LOG beside them, so that the year-end close archives the log and
//   begins the new year's.
void write_periods_books(const std::filesystem::path& shuffled,
                         const std::filesystem::path& month,
                         const std::filesystem::path& year,
                         const std::filesystem::path& year_logged);

// The keys of that month-end close, for `tallix-headless periods-audited`.
inline constexpr const char* kLoggedMonthCloseKeys = "BENCH1YX";

}  // namespace tallix::bench

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "figures/amount.hpp"

namespace tallix {

class Figures;

// Why the books cannot be closed as they stand: the problems of the check
// that change figures (an amount or beginning balance that is no plain
// decimal, a side posted to "Accounts not on file", a count beyond its
// records), one line each. None: the year can be closed.
std::vector<std::string> figures_problems(const Figures& figures);

// Income less expenses over all transactions, beginning balances of those
// accounts included.
Amount net_income(const Figures& figures);
// The same from the trial balance of all cycles, made already.
struct TrialBalance;
Amount net_income(const Figures& figures, const TrialBalance& balance);

// The chart line of an account that can take the retained earnings: in the
// LIABILITY range, not deleted, not a title, with a record of its own.
std::optional<int> retained_earnings_line(const Figures& figures,
                                          const std::string& typed_number);

// The files of the closed year and of the new one, made from the books as
// they stand: every name as in the current folder. Only the files that
// change are held: the rest are copied when the close is written.
struct YearClose {
  struct File {
    std::string name;
    std::vector<std::uint8_t> bytes;
  };
  // The closed year: these files of the books copied as they stand, one at
  // a time, and the year to date of all twelve months recomputed.
  std::vector<std::string> copied;
  File year_to_date;
  // The account file, the year-to-date file, the items brought forward
  // into the reconciliation, the master file.
  std::vector<File> new_year;
  std::vector<std::string> too_wide;  // accounts whose figure does not fit
};

// `storage` gives the bytes of the files as they stand; `retained_line` is
// the chart line of the retained earnings account.
class Storage;
YearClose make_year_close(Storage& storage, const Figures& figures,
                          int retained_line, int year);

}  // namespace tallix

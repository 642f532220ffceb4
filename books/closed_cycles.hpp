#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "books/cycle.hpp"

namespace tallix {

class Storage;

// Which cycles of the books' year are closed: none known for books without
// the closed-cycle record (from before the month-end close kept one), where
// the screen programs lock nothing.
struct ClosedCycles {
  std::optional<int> through;

  // A cycle as stored or typed lies in a closed month: the whole part of
  // a fraction counts (2.5 is cycle 2), and so do 0 and below, while 13 and
  // above, and NaN, are no closed month.
  bool closed(float cycle) const;
  bool closed(Cycle cycle) const;
};

// Reads the record of the books on the data drive.
ClosedCycles read_closed_cycles(Storage& storage, std::string_view data_drive);

// Writes it, synced: cycles 1 to `through` closed.
void write_closed_cycles(Storage& storage, std::string_view data_drive,
                         int through);

// The file of the record, as named in the books' folder.
std::string closed_cycles_file(std::string_view data_drive,
                               const Storage& storage);

// "** Cycle 3 is closed: reopen it in Periods, or correct it with an entry
// in cycle 4 **", the current cycle given.
std::string closed_cycle_refusal(float cycle, float current_cycle);

// Whether the import may put a transaction into `cycle`: with the record,
// any cycle not closed; without it, the rule of books before the record,
// no cycle below the current one.
bool open_to_import(const ClosedCycles& closed, float current_cycle,
                    float cycle);

}  // namespace tallix

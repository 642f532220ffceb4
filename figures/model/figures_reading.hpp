#pragma once

#include <cstdint>
#include <optional>

#include "books/files_at_hand.hpp"
#include "figures/model/figures.hpp"
#include "figures/model/loaded_books.hpp"

namespace tallix {

class Storage;

// The books of a folder read once for their figures, as every reader reads
// them (load_books): the figures; or a year-end close or reopen unfinished,
// or run through every reading, the books a mixture of two years that is
// never shown; or unreadable, and why (no books at all among the reasons).
struct FiguresReading {
  std::optional<Figures> figures;
  std::optional<BooksUnreadable> unreadable;  // else why not

  bool year_end_under_way() const;
  // Set-up has not written the books: no master file, or an empty one.
  bool no_books() const;

  // For a screen program: the figures; none when there are no books. Any
  // other answer is an error stop: a drive whose folder is missing "Too
  // many files", a drive that names no place "Bad file name" and a close
  // unfinished "Not ready", each with the reading's words; a file that
  // cannot be read the stop the other programs give on it.
  std::optional<Figures> figures_or_stop() &&;
};

// Files of the books read whole before the figures and found as they stand
// on the disk (the check's, against the audit log), with the count of
// closes and reopens taken before they were read: the reading takes each
// one it names from here rather than reading it again, unless a close or
// reopen came between the two readings.
struct FilesReadBefore {
  std::uint64_t generation = 0;
  FilesAtHand files;
};

// Reads the books and computes their figures; nothing is created or
// written, and nothing stops: every fault is an answer. `budgets` and
// `journal` say what the reader shows (load_books, Figures); the files
// `read_before` holds are let go before the figures are computed.
FiguresReading read_figures(Storage& storage,
                            BudgetReading budgets = BudgetReading::kRead,
                            JournalKept journal = JournalKept::kPosted,
                            FilesReadBefore* read_before = nullptr);

}  // namespace tallix

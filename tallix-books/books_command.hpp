#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/files/books_lock.hpp"
#include "common/records/storage.hpp"
#include "figures/listings/text_sink.hpp"
#include "figures/model/calendar_date.hpp"

namespace tallix {

// What a run of tallix-books reaches: the folders of the books and of an
// output file, its two output streams, today's date, and for an import the
// time and the books' lock.
struct BooksCommandWorld {
  // The files of a folder, named as given on the command line ("." for the
  // current folder).
  std::function<std::unique_ptr<Storage>(const std::string& folder)> folder;
  TextSink& out;
  TextSink& err;
  CalendarDate today;
  // The files of the folder of an output file (-o) and the folder the books
  // are read from (-C), each name taken exactly as typed; when not given,
  // `folder`'s.
  std::function<std::unique_ptr<Storage>(const std::string& folder)> typed{};
  // The time an import is logged with, ISO 8601.
  std::string now = "1980-01-01T00:00:00Z";
  // Takes the books of a folder (named as above) for a writer, without
  // waiting: the lock tells whether another program holds them.
  std::function<std::unique_ptr<BooksLock>(const std::string& folder)>
      hold_books = [](const std::string& folder) {
        return std::make_unique<BooksLock>(folder);
      };
  // A clock in seconds that only goes forward, for the time an import's
  // patterns may take on a row; none: no bound.
  std::function<double()> seconds_now = [] {
    return std::chrono::duration<double>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
};

// The exit statuses.
enum class BooksExit {
  kDone = 0,
  kProblems = 1,       // check found problems; activity: no such account;
                       // import --undo: the books changed since
  kUsage = 2,          // an unknown command or option, no command
  kRefused = 65,       // an export that cannot be faithful; an import's
                       // rows or rules at fault
  kUnreadable = 66,    // no books to read; a CSV or rules file unreadable
  kOutputFailed = 74,  // the output could not be written
  kInUse = 75,         // import: another program holds the books
  kUnfinished = 75,    // a year-end close is unfinished: try again later
};

// Runs one command line (the words after the program's name).
BooksExit run_books_command(const std::vector<std::string>& words,
                            BooksCommandWorld& world);

}  // namespace tallix

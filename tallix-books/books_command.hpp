#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/records/storage.hpp"
#include "figures/calendar_date.hpp"
#include "figures/text_sink.hpp"

namespace tallix {

// What a run of tallix-books reaches: the folders of the books and of an
// output file, its two output streams, and today's date.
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
};

// The exit statuses.
enum class BooksExit {
  kDone = 0,
  kProblems = 1,       // check found problems; activity: no such account
  kUsage = 2,          // an unknown command or option, no command
  kRefused = 65,       // an export that cannot be faithful
  kUnreadable = 66,    // no books to read
  kOutputFailed = 74,  // the output could not be written
};

// Runs one command line (the words after the program's name).
BooksExit run_books_command(const std::vector<std::string>& words,
                            BooksCommandWorld& world);

}  // namespace tallix

#pragma once

// A golden file: the books as text, the runs made on them, and what each
// run wrote, in one file. Each part starts at a line "=== HEADING":
//
//   (any lines before the first heading: what the file shows)
//   === books                      the books as text (support/book_builder)
//   === books YEAR-1985            books of a folder inside (a closed year)
//   === input bank.csv             a file put beside the books, its lines
//                                  as they stand
//   === run tallix-books income    a command line, run on those books
//   === run reports                a screen program ...
//   === keys                       ... and the keys typed to it
//   5\r3\rP
//   === exit 0                     how the run ended
//   === stdout                     what it wrote, if anything
//   === stderr
//   === printer                    the bytes the run appended to LPT1.PRN
//   === screen                     the screen at the end (only where asked)
//   === file p.html                a file of the folder after the run (only
//                                  where asked; "=== no file p.html" when
//                                  there is none)
//
// Output sections hold escaped lines (golden/escaped_text.hpp). A file
// holds any number of runs; they run in turn on the same folder.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallix::testing {

struct GoldenRun {
  std::string heading;             // the run's heading line without "=== "
  std::vector<std::string> words;  // its command line, program first
  std::string keys;                // the keys section as written
  bool types_keys = false;
  bool shows_screen = false;
  std::vector<std::string> files;  // the files shown after the run
};

// Books as text, and the folder they lie in ("" for the folder itself).
struct GoldenBooks {
  std::string folder;
  std::string text;
};

// A file put into the folder before the runs.
struct GoldenInput {
  std::string name;
  std::string text;
};

struct GoldenFile {
  std::string preamble;  // the lines before the first heading
  std::vector<GoldenBooks> books;
  std::vector<GoldenInput> inputs;
  std::vector<GoldenRun> runs;
};

// What one run did.
struct RunOutput {
  std::string exit;
  std::string out;
  std::string err;
  std::string printer;
  std::string screen;
  // The bytes of each file asked for, in turn; none where there is none.
  std::vector<std::optional<std::string>> files;
};

// The parts of a golden file; a heading it does not know is an
// std::invalid_argument.
GoldenFile read_golden(std::string_view text);

// The golden file of these runs with the outputs given: the file as it
// must read when every expectation holds.
std::string golden_text(const GoldenFile& file,
                        const std::vector<RunOutput>& outputs);

}  // namespace tallix::testing

/*
 * Reads a golden file into its books, inputs and runs, and writes it again with the outputs of
 * those runs. While reading, the current part decides where a line that is no heading goes;
 * recorded output lines are dropped, keeping only whether a screen and which files were asked for.
 * Writing puts books, inputs and runs in that fixed order, so a file matches its rewriting only if
 * it is laid out the same way. Outputs are matched to runs by position.
 */
#include "golden/golden_file.hpp"

#include <algorithm>
#include <stdexcept>

#include "golden/escaped_text.hpp"

namespace tallix::testing {
namespace {

constexpr std::string_view kHeading = "=== ";

// The words of a command line: blanks part them, double quotes hold a word
// with blanks.
std::vector<std::string> words_of(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
      // A quote starts a word by itself, so "" gives an empty word. Quotes within a word are
      // dropped: a"b c"d is the one word ab cd.
      in_word = true;
    } else if (c == ' ' && !quoted) {
      if (in_word) words.push_back(word);
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (quoted)
    throw std::invalid_argument("an unclosed quote: " + std::string(line));
  if (in_word) words.push_back(word);
  return words;
}

enum class Part { kPreamble, kBooks, kInput, kKeys, kOutput };

}  // namespace

GoldenFile read_golden(std::string_view text) {
  GoldenFile file;
  Part part = Part::kPreamble;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line without a line feed runs to the end of the text; start then becomes size + 1,
    // which ends the loop.
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    const std::string with_line_feed = std::string(line) + "\n";
    start = end + 1;
    if (!line.starts_with(kHeading)) {
      if (part == Part::kPreamble) file.preamble += with_line_feed;
      // kBooks, kInput and kKeys are set only once there is an entry to add to, so back() has one
      // here and below.
      if (part == Part::kBooks) file.books.back().text += with_line_feed;
      if (part == Part::kInput) file.inputs.back().text += with_line_feed;
      if (part == Part::kKeys) file.runs.back().keys += with_line_feed;
      continue;
    }
    const std::string_view heading = line.substr(kHeading.size());
    if (heading == "books" || heading.starts_with("books ")) {
      // golden_text writes all books ahead of the runs, so books found after a run could not keep
      // their place.
      if (!file.runs.empty()) {
        throw std::invalid_argument("books after a run: " + std::string(line));
      }
      // "books" alone has five characters, so the cut is held to its size and gives the empty
      // folder; "books YEAR-1985" is cut at 6 and gives "YEAR-1985".
      file.books.push_back({std::string(heading.substr(
                                std::min<std::size_t>(6, heading.size()))),
                            ""});
      part = Part::kBooks;
    } else if (heading.starts_with("input ")) {
      if (!file.runs.empty()) {
        throw std::invalid_argument("an input after a run: " +
                                    std::string(line));
      }
      file.inputs.push_back({std::string(heading.substr(6)), ""});
      part = Part::kInput;
    } else if (heading.starts_with("run ")) {
      GoldenRun run;
      run.heading = heading;
      run.words = words_of(heading.substr(4));
      file.runs.push_back(run);
      part = Part::kOutput;
    } else if (file.runs.empty()) {
      throw std::invalid_argument("a section before the first run: " +
                                  std::string(line));
    } else if (heading == "keys") {
      file.runs.back().types_keys = true;
      part = Part::kKeys;
    } else if (heading == "screen") {
      file.runs.back().shows_screen = true;
      part = Part::kOutput;
    } else if (heading.starts_with("file ") ||
               heading.starts_with("no file ")) {
      // "file " is found at 0 in "file p.html" and at 3 in "no file p.html"; five further on the
      // name begins in both. Whether the file exists is taken from the run's output, not from this
      // heading.
      file.runs.back().files.emplace_back(
          heading.substr(heading.find("file ") + 5));
      part = Part::kOutput;
    } else if (heading.starts_with("exit") || heading == "stdout" ||
               heading == "stderr" || heading == "printer") {
      part = Part::kOutput;
    } else {
      throw std::invalid_argument("an unknown section: " + std::string(line));
    }
  }
  return file;
}

std::string golden_text(const GoldenFile& file,
                        const std::vector<RunOutput>& outputs) {
  std::string text = file.preamble;
  for (const GoldenBooks& books : file.books) {
    text += books.folder.empty() ? "=== books\n"
                                 : "=== books " + books.folder + "\n";
    text += books.text;
  }
  for (const GoldenInput& input : file.inputs) {
    text += "=== input " + input.name + "\n";
    text += input.text;
  }
  for (std::size_t n = 0; n < file.runs.size(); ++n) {
    const GoldenRun& run = file.runs[n];
    const RunOutput& output = outputs.at(n);
    text += "=== " + run.heading + "\n";
    if (run.types_keys) text += "=== keys\n" + run.keys;
    text += "=== exit " + output.exit + "\n";
    const auto section = [&text](const char* name, const std::string& bytes,
                                 HighBytes high) {
      // A stream that got no bytes has no heading, whereas a screen asked for gets one below even
      // when blank.
      if (bytes.empty()) return;
      text += std::string("=== ") + name + "\n";
      text += escaped_lines(bytes, high);
    };
    section("stdout", output.out, HighBytes::kAsTheyAre);
    section("stderr", output.err, HighBytes::kAsTheyAre);
    section("printer", output.printer, HighBytes::kEscaped);
    if (run.shows_screen) {
      text += "=== screen\n";
      text += escaped_lines(output.screen, HighBytes::kAsTheyAre);
    }
    for (std::size_t f = 0; f < run.files.size(); ++f) {
      const std::optional<std::string>& bytes = output.files.at(f);
      text += (bytes ? "=== file " : "=== no file ") + run.files[f] + "\n";
      if (bytes) text += escaped_lines(*bytes, HighBytes::kAsTheyAre);
    }
  }
  return text;
}

}  // namespace tallix::testing

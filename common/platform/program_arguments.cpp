/*
 * Settles the command line before the program touches the terminal or the books: no argument lets
 * it run, a lone --help or --version is printed and the write checked, and the rest is refused
 * with the usage. Each text is built as a string and goes only to the two streams handed in.
 */
#include "common/platform/program_arguments.hpp"

#include <cstdlib>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

namespace tallix {

namespace {

constexpr std::string_view kPackage = "tallixledger";
constexpr std::string_view kVersion = TALLIX_VERSION;
constexpr std::size_t kLineWidth = 76;
// Kept apart from EXIT_FAILURE, so that a wrong command line can be told from a failed write.
constexpr int kUsageError = 2;

std::string usage(const ProgramInfo& program) {
  return "usage: " + std::string(program.name) + " [--help | --version]\n";
}

// The text's words in lines of at most kLineWidth characters.
std::string wrapped(std::string_view text) {
  std::istringstream words{std::string(text)};
  std::string result;
  std::size_t line_length = 0;
  std::string word;
  while (words >> word) {
    // The 1 is the joining space: after 70 characters a word of 5 makes 76 and fits, one of 6
    // starts a new line. An empty line takes a word of whatever length, so an overlong one is not
    // split.
    if (line_length > 0 && line_length + 1 + word.size() > kLineWidth) {
      result += '\n';
      line_length = 0;
    } else if (line_length > 0) {
      result += ' ';
      ++line_length;
    }
    result += word;
    line_length += word.size();
  }
  return result + '\n';
}

std::string help(const ProgramInfo& program) {
  const std::string about =
      std::string(program.summary) +
      " Run it with no argument in the folder of the company's books, where "
      "the master file TLACTPW.DAT is, in a terminal of 80 x 24 or more; the "
      "programs of the suite start each other from the folder they are "
      "installed in. See tallix(1).";
  return usage(program) + '\n' + wrapped(about);
}

// An argument as typed may hold control characters: they must not reach the
// terminal and act there.
std::string shown(std::string_view argument) {
  std::string result;
  for (const char c : argument) {
    // Where char is signed, bytes from 0x80 up are negative and would count as below 0x20, turning
    // UTF-8 text into question marks.
    const auto byte = static_cast<unsigned char>(c);
    result += (byte < 0x20 || byte == 0x7f) ? '?' : c;
  }
  return result;
}

// What was written must have reached the stream: `--help >/dev/full` fails.
int written(std::ostream& out, std::ostream& errors,
            const ProgramInfo& program) {
  // Buffered text may fail only when flushed, so the stream is tested after that.
  out.flush();
  if (out) {
    return EXIT_SUCCESS;
  }
  errors << program.name << ": cannot write to standard output\n";
  return EXIT_FAILURE;
}

}  // namespace

std::optional<int> answer_arguments(const ProgramInfo& program, int argc,
                                    char* const* argv, std::ostream& out,
                                    std::ostream& errors) {
  // With argc 0 or 1 the span stays empty; for 0, argc - 1 would become a huge size.
  const std::span<char* const> arguments =
      argc > 1
          ? std::span<char* const>(argv + 1, static_cast<std::size_t>(argc - 1))
          : std::span<char* const>();
  if (arguments.empty()) {
    return std::nullopt;
  }
  const std::string_view first = arguments.front();
  if (arguments.size() == 1 && first == "--help") {
    out << help(program);
    return written(out, errors, program);
  }
  if (arguments.size() == 1 && first == "--version") {
    out << program.name << " (" << kPackage << ") " << kVersion << '\n';
    return written(out, errors, program);
  }
  // A known option gets this far only when more arguments follow, so arguments[1] exists: `--help
  // x` is refused for its x.
  const std::string_view wrong =
      (first == "--help" || first == "--version") ? arguments[1] : first;
  errors << program.name << ": unexpected argument '" << shown(wrong) << "'\n"
         << usage(program);
  return kUsageError;
}

}  // namespace tallix

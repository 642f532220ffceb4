#include "common/files/extended_pattern.hpp"

#include <regex.h>

#include <algorithm>
#include <array>

namespace tallix {

namespace {

constexpr std::size_t kMostPatternLength = 500;
constexpr long kMostCopies = 1024;

// Why a pattern is refused before the C library compiles it; empty when it
// is not. The library compiles "x+" as "xx*" and "x{2,5}" as five copies of
// x, so repetitions multiply the pattern: "x++++++++++++++++++++++++++++"
// would take more memory than the machine has. Each "+" counts 2, each
// "{m,n}" counts n (m when open), and together they must stay within 1024;
// a repetition of a repetition ("x+*") means nothing in POSIX and is
// refused too.
std::string refusal(const std::string& pattern) {
  if (pattern.size() > kMostPatternLength) {
    return "longer than 500 characters";
  }
  long copies = 1;
  bool after_repetition = false;
  std::size_t i = 0;
  const std::size_t n = pattern.size();
  while (i < n) {
    const char c = pattern[i];
    if (c == '\\') {
      // A back-reference makes the C library's matcher search without
      // bound, and can crash it ("(|)(\\1\\1)*"); hledger's patterns have
      // none.
      if (i + 1 < n && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
        return "a back-reference (\\" + std::string(1, pattern[i + 1]) +
               "), which these patterns do not have";
      }
      i += 2;
      after_repetition = false;
      continue;
    }
    if (c == '[') {
      // A bracket expression: "]" first stands for itself, and [:class:],
      // [.x.] and [=x=] hold brackets of their own.
      std::size_t j = i + 1;
      if (j < n && pattern[j] == '^') ++j;
      if (j < n && pattern[j] == ']') ++j;
      while (j < n && pattern[j] != ']') {
        if (pattern[j] == '[' && j + 1 < n &&
            (pattern[j + 1] == ':' || pattern[j + 1] == '.' ||
             pattern[j + 1] == '=')) {
          const std::size_t close =
              pattern.find(std::string{pattern[j + 1], ']'}, j + 2);
          if (close == std::string::npos) return {};  // the library says why
          j = close + 2;
          continue;
        }
        ++j;
      }
      i = j + 1;
      after_repetition = false;
      continue;
    }
    if (c == '*' || c == '+' || c == '?' || c == '{') {
      if (after_repetition) return "a repetition of a repetition";
      after_repetition = true;
      long factor = c == '+' ? 2 : 1;
      ++i;
      if (c == '{') {
        long low = 0;
        long high = -1;
        while (i < n && pattern[i] >= '0' && pattern[i] <= '9' && low <= 1024) {
          low = low * 10 + (pattern[i++] - '0');
        }
        if (i < n && pattern[i] == ',') {
          ++i;
          if (i < n && pattern[i] >= '0' && pattern[i] <= '9') high = 0;
          while (i < n && pattern[i] >= '0' && pattern[i] <= '9' &&
                 high <= 1024) {
            high = high * 10 + (pattern[i++] - '0');
          }
        }
        if (i < n && pattern[i] == '}') ++i;
        factor = std::max(1L, std::max(low, high));
      }
      copies *= factor;
      if (copies > kMostCopies) {
        return "its repetitions would make over 1024 copies of it";
      }
      continue;
    }
    after_repetition = false;
    ++i;
  }
  return {};
}

}  // namespace

struct ExtendedPattern::Compiled {
  regex_t regex{};
  ~Compiled() { regfree(&regex); }
};

ExtendedPattern::ExtendedPattern(std::unique_ptr<Compiled> compiled)
    : compiled_(std::move(compiled)) {}
ExtendedPattern::ExtendedPattern(ExtendedPattern&&) noexcept = default;
ExtendedPattern& ExtendedPattern::operator=(ExtendedPattern&&) noexcept =
    default;
ExtendedPattern::~ExtendedPattern() = default;

std::optional<ExtendedPattern> ExtendedPattern::compile(
    const std::string& pattern, std::string& error) {
  if (std::string why = refusal(pattern); !why.empty()) {
    error = std::move(why);
    return std::nullopt;
  }
  regex_t regex{};
  const int status =
      regcomp(&regex, pattern.c_str(), REG_EXTENDED | REG_ICASE | REG_NOSUB);
  if (status != 0) {
    std::array<char, 256> text{};
    regerror(status, &regex, text.data(), text.size());
    error = text.data();
    // regcomp leaves nothing to free when it fails.
    return std::nullopt;
  }
  auto compiled = std::make_unique<Compiled>();
  compiled->regex = regex;
  return ExtendedPattern(std::move(compiled));
}

bool ExtendedPattern::found_in(const std::string& text) const {
  return regexec(&compiled_->regex, text.c_str(), 0, nullptr, 0) == 0;
}

}  // namespace tallix

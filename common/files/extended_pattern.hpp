#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tallix {

// A POSIX extended regular expression, matched without regard to case
// anywhere in a text: the patterns of a CSV import's rules, as the C
// library reads them.
class ExtendedPattern {
 public:
  // The pattern compiled; none, with why in `error`, when it is no
  // extended regular expression, or one too costly to compile (longer than
  // 500 characters, or repetitions that would copy it over 1024 times) or
  // to match (a back-reference such as \1).
  static std::optional<ExtendedPattern> compile(const std::string& pattern,
                                                std::string& error);

  // Whether the pattern matches somewhere in the text (which ends at its
  // first zero byte, as the C library reads it).
  bool found_in(const std::string& text) const;

  ExtendedPattern(ExtendedPattern&&) noexcept;
  ExtendedPattern& operator=(ExtendedPattern&&) noexcept;
  ~ExtendedPattern();

 private:
  struct Compiled;
  explicit ExtendedPattern(std::unique_ptr<Compiled> compiled);
  std::unique_ptr<Compiled> compiled_;
};

}  // namespace tallix

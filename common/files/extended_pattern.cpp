#include "common/files/extended_pattern.hpp"

#include <regex.h>

#include <array>

namespace tallix {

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

#pragma once

// A path as one word of a shell command line.

#include <filesystem>
#include <string>

namespace tallix::testing {

// The path between single quotes (the test folders hold none). Appended
// piece by piece: g++ 12 at -O3 warns falsely of an overlap in a
// "literal" + std::string (GCC bug 105329).
inline std::string shell_quoted(const std::filesystem::path& path) {
  std::string word(1, '\'');
  word += path.string();
  word += '\'';
  return word;
}

}  // namespace tallix::testing

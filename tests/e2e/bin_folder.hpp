#pragma once

#include <filesystem>

namespace tallix::testing {

// Where the build put the programs.
inline const std::filesystem::path kBinFolder{TALLIX_BIN_DIR};

}  // namespace tallix::testing

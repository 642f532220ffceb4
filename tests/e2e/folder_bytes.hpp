#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/program_fixture.hpp"

namespace tallix::testing {

// Every entry under a folder: a file's bytes, a link's target, a folder as
// an empty entry.
using FolderBytes = std::map<std::string, std::vector<std::uint8_t>>;

inline FolderBytes folder_bytes(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  FolderBytes entries;
  for (const fs::directory_entry& entry :
       fs::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().lexically_relative(folder).string();
    if (entry.is_symlink()) {
      entries[name] = bytes_of("-> " + fs::read_symlink(entry.path()).string());
    } else if (entry.is_directory()) {
      entries[name + "/"] = {};
    } else {
      entries[name] = file_bytes(entry.path());
    }
  }
  return entries;
}

}  // namespace tallix::testing

/*
 * Finds the program to hand over to beside the running executable, and puts it in place of this
 * process by its path, without a search of PATH.
 */
#include "common/platform/program_start.hpp"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "common/machine/error_stop.hpp"

namespace tallix {

namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return out;
}

std::string without_exe(std::string_view name) {
  std::string plain = lower(name);
  // A file called just ".exe" keeps its name, which would otherwise become empty.
  if (plain.size() > 4 && plain.ends_with(".exe")) {
    plain.resize(plain.size() - 4);
  }
  return plain;
}

}  // namespace

std::string find_program(std::string_view program_name) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path own = fs::read_symlink("/proc/self/exe", error);
  const std::string wanted = without_exe(program_name);
  if (!error && !wanted.empty() && wanted.find('/') == std::string::npos) {
    // increment() sets the error anew, so a failed file test on one entry does not end the search;
    // a failed listing does, and leads to the error stop.
    for (fs::directory_iterator it(own.parent_path(), error), end;
         !error && it != end; it.increment(error)) {
      const fs::path& candidate = it->path();
      if (without_exe(candidate.filename().string()) == wanted &&
          fs::is_regular_file(candidate, error) &&
          ::access(candidate.c_str(), X_OK) == 0) {
        return candidate.string();
      }
    }
  }
  throw ErrorStop(StopKind::kFileNotFound, std::string(program_name));
}

int start_program(const std::string& path) {
  // The path is the only argument, so the new program finds none to answer and runs.
  char* const arguments[] = {const_cast<char*>(path.c_str()), nullptr};
  ::execv(path.c_str(), arguments);
  return errno;
}

}  // namespace tallix

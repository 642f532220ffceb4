/*
 * Joins a stored drive text and a file name into a path relative to the current folder, and throws
 * ErrorStop with the joined text, or the drive's folder, when the parts do not make an acceptable
 * one.
 */
#include "common/records/data_file_name.hpp"

#include <filesystem>

#include "common/machine/error_stop.hpp"
#include "common/records/storage.hpp"

namespace tallix {

namespace {

bool is_letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

char upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool has_control_character(std::string_view name) {
  for (const char c : name) {
    // Where char is signed, bytes from 128 up are negative and would pass for codes below 32
    // without the cast.
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127) {
      return true;
    }
  }
  return false;
}

// Stays inside the current folder: not absolute, no step up.
bool stays_inside(const std::string& name) {
  const std::filesystem::path path(name);
  if (path.is_absolute() || name.empty() || name.front() == '/') {
    return false;
  }
  // Whole parts are compared: "A/../B" is refused, while "A..B" is a single part and passes.
  for (const auto& part : path) {
    if (part == "..") {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string data_file_name(std::string_view data_drive,
                           std::string_view file_name, const Storage& storage) {
  const std::string whole = std::string(data_drive) + std::string(file_name);
  if (has_control_character(whole)) {
    throw ErrorStop(StopKind::kBadFileName, whole);
  }
  if (data_drive.size() == 2 && data_drive[1] == ':') {
    const char letter = upper(data_drive[0]);
    if (!is_letter(letter) || letter == 'Z') {
      throw ErrorStop(StopKind::kBadFileName, whole);
    }
    const std::string folder(1, letter);
    // Checked before the file name's own path, so a missing folder is reported even when the name
    // also steps up.
    if (!storage.folder_exists(folder)) {
      throw ErrorStop(StopKind::kTooManyFiles,
                      "drive " + std::string(1, letter) + ": is the folder " +
                          folder +
                          "/ in the current folder, which does not exist");
    }
    // "b:" with "X.DAT" gives "B/X.DAT".
    const std::string name = folder + "/" + std::string(file_name);
    if (!stays_inside(name)) {
      throw ErrorStop(StopKind::kBadFileName, whole);
    }
    return name;
  }
  // Two blanks with "X.DAT" give "X.DAT"; "AB" with "X.DAT" gives "ABX.DAT".
  const std::string name = data_drive == "  " ? std::string(file_name) : whole;
  if (!stays_inside(name)) {
    throw ErrorStop(StopKind::kBadFileName, whole);
  }
  return name;
}

}  // namespace tallix

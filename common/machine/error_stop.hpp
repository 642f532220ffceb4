#pragma once

#include <stdexcept>
#include <string>

namespace tallix {

// An error that the programs do not handle themselves: it ends the running
// program with its message, files closed and the terminal restored, and the
// main menu program is not started. Thrown where the record-file or device
// layer meets the failure, caught once in each program's main.
class ErrorStop : public std::runtime_error {
 public:
  // The messages a user can meet, exactly as the system shows them.
  static constexpr const char* kDiskFull = "Disk full";
  static constexpr const char* kWriteProtect = "Disk Write Protect";
  static constexpr const char* kNotReady = "Disk not Ready";
  static constexpr const char* kMediaError = "Disk Media Error";
  static constexpr const char* kTooManyFiles = "Too many files";
  static constexpr const char* kBadFileName = "Bad file name";
  static constexpr const char* kBadRecordNumber = "Bad record number";
  static constexpr const char* kIllegalFunctionCall = "Illegal function call";
  static constexpr const char* kOverflow = "Overflow";
  static constexpr const char* kDeviceTimeout = "Device Timeout";
  static constexpr const char* kOutOfPaper = "Out of Paper";
  static constexpr const char* kDeviceFault = "Device Fault";
  static constexpr const char* kFileNotFound = "File not found";

  // `detail` is an optional second line (the folder of a missing drive, the
  // operating system's own words); `place` says where the program stopped.
  explicit ErrorStop(std::string message, std::string detail = {},
                     std::string place = {})
      : std::runtime_error(message),
        message_(std::move(message)),
        detail_(std::move(detail)),
        place_(std::move(place)) {}

  const std::string& message() const { return message_; }
  const std::string& detail() const { return detail_; }
  const std::string& place() const { return place_; }

 private:
  std::string message_;
  std::string detail_;
  std::string place_;
};

// Ctrl-Break during a line input: the program ends at once without starting
// the main menu program.
class BreakStop : public std::runtime_error {
 public:
  BreakStop() : std::runtime_error("Break") {}
};

}  // namespace tallix

#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tallix {

// The kinds of error stop a user can meet. A stop is told by its kind; its
// message comes from the one table of messages (stop_message).
enum class StopKind {
  kDiskFull,
  kWriteProtect,
  kNotReady,
  kMediaError,
  kTooManyFiles,
  kBadFileName,
  kBadRecordNumber,
  kIllegalFunctionCall,
  kOverflow,
  kDeviceTimeout,
  kOutOfPaper,
  kDeviceFault,
  kFileNotFound,
};

// The message of a kind, exactly as the system shows it ("Disk full").
std::string_view stop_message(StopKind kind);
// The message, for test failures and logs.
std::ostream& operator<<(std::ostream& out, StopKind kind);

// An error that the programs do not handle themselves: it ends the running
// program with its message, files closed and the terminal restored, and the
// main menu program is not started. Thrown where the record-file or device
// layer meets the failure, caught once in each program's main.
class ErrorStop : public std::runtime_error {
 public:
  // `detail` is an optional second line (the folder of a missing drive, the
  // operating system's own words); `place` says where the program stopped.
  explicit ErrorStop(StopKind kind, std::string detail = {},
                     std::string place = {})
      : std::runtime_error(std::string(stop_message(kind))),
        kind_(kind),
        detail_(std::move(detail)),
        place_(std::move(place)) {}

  StopKind kind() const { return kind_; }
  // The message of its kind.
  std::string message() const { return what(); }
  const std::string& detail() const { return detail_; }
  const std::string& place() const { return place_; }

 private:
  StopKind kind_;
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

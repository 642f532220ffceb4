#include "common/machine/error_stop.hpp"

#include <ostream>

namespace tallix {

// The one table of the messages. A kind left out of the switch fails the
// build (-Wswitch), so every kind has its message.
std::string_view stop_message(StopKind kind) {
  switch (kind) {
    case StopKind::kDiskFull:
      return "Disk full";
    case StopKind::kWriteProtect:
      return "Disk Write Protect";
    case StopKind::kNotReady:
      return "Disk not Ready";
    case StopKind::kMediaError:
      return "Disk Media Error";
    case StopKind::kTooManyFiles:
      return "Too many files";
    case StopKind::kBadFileName:
      return "Bad file name";
    case StopKind::kBadRecordNumber:
      return "Bad record number";
    case StopKind::kIllegalFunctionCall:
      return "Illegal function call";
    case StopKind::kOverflow:
      return "Overflow";
    case StopKind::kDeviceTimeout:
      return "Device Timeout";
    case StopKind::kOutOfPaper:
      return "Out of Paper";
    case StopKind::kDeviceFault:
      return "Device Fault";
    case StopKind::kFileNotFound:
      return "File not found";
  }
  return "Internal error";
}

std::ostream& operator<<(std::ostream& out, StopKind kind) {
  return out << stop_message(kind);
}

}  // namespace tallix

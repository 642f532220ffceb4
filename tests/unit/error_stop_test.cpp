#include "common/machine/error_stop.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

namespace tallix::testing {
namespace {

// Every kind with the message a user reads, word for word as the old
// machine wrote it: these texts are shown on the screen and on standard
// error, and users look them up.
TEST(ErrorStops, EachKindHasItsMessage) {
  const struct {
    StopKind kind;
    std::string_view message;
  } cases[] = {
      {StopKind::kDiskFull, "Disk full"},
      {StopKind::kWriteProtect, "Disk Write Protect"},
      {StopKind::kNotReady, "Disk not Ready"},
      {StopKind::kMediaError, "Disk Media Error"},
      {StopKind::kTooManyFiles, "Too many files"},
      {StopKind::kBadFileName, "Bad file name"},
      {StopKind::kBadRecordNumber, "Bad record number"},
      {StopKind::kIllegalFunctionCall, "Illegal function call"},
      {StopKind::kOverflow, "Overflow"},
      {StopKind::kDeviceTimeout, "Device Timeout"},
      {StopKind::kOutOfPaper, "Out of Paper"},
      {StopKind::kDeviceFault, "Device Fault"},
      {StopKind::kFileNotFound, "File not found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.message));
    EXPECT_EQ(stop_message(c.kind), c.message);
    const ErrorStop stop(c.kind, "detail");
    EXPECT_EQ(stop.kind(), c.kind);
    EXPECT_EQ(stop.message(), c.message);
    EXPECT_EQ(std::string_view(stop.what()), c.message);
    EXPECT_EQ(stop.detail(), "detail");
    std::ostringstream written;
    written << c.kind;
    EXPECT_EQ(written.str(), c.message);
  }
}

}  // namespace
}  // namespace tallix::testing

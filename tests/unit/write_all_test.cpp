/*
 * Runs write_all against a scripted write call, one answer per call, and compares the returned
 * error, the bytes taken and the number of calls. A second test drives a real append to a device
 * that is full and expects the error stop for it.
 */
#include "common/files/write_all.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "common/files/posix_storage.hpp"
#include "common/machine/error_stop.hpp"
#include "support/program_fixture.hpp"

namespace tallix::testing {
namespace {

// One answer of the system's write call: bytes taken, or -1 with an error.
struct Answer {
  ssize_t taken;
  // Read only when taken is negative; it is then what errno is set to.
  int error = 0;
};

TEST(WriteAll, WritesEverythingOrNamesTheError) {
  struct Case {
    const char* name;
    std::vector<Answer> answers;
    int want_error;
    std::string want_written;
  };
  const Case cases[] = {
      {"all at once", {{6}}, 0, "abcdef"},
      {"in parts", {{2}, {1}, {3}}, 0, "abcdef"},
      {"a signal in between", {{2}, {-1, EINTR}, {4}}, 0, "abcdef"},
      // Writing nothing, asked again, would never end.
      {"nothing taken", {{0}}, ENOSPC, ""},
      {"nothing taken after a part", {{4}, {0}}, ENOSPC, "abcd"},
      {"an error", {{3}, {-1, EIO}}, EIO, "abc"},
  };
  const std::vector<std::uint8_t> bytes = bytes_of("abcdef");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string written;
    std::size_t calls = 0;
    const int error = write_all(bytes, [&](std::size_t done) -> ssize_t {
      // EXPECT_LT records a failure but does not return, so the check after it keeps the index
      // inside the script and ends the run with an error.
      EXPECT_LT(calls, c.answers.size()) << "asked again after the end";
      if (calls >= c.answers.size()) {
        errno = EIO;
        return -1;
      }
      const Answer answer = c.answers[calls++];
      // The offset must equal what was taken so far: answers 2, 1, 3 are asked for at 0, 2 and 3.
      // An interrupted call leaves it unchanged.
      EXPECT_EQ(done, written.size());
      if (answer.taken < 0) {
        errno = answer.error;
        return -1;
      }
      written.append(
          bytes.begin() + static_cast<std::ptrdiff_t>(done),
          bytes.begin() + static_cast<std::ptrdiff_t>(
                              done + static_cast<std::size_t>(answer.taken)));
      return answer.taken;
    });
    EXPECT_EQ(error, c.want_error);
    EXPECT_EQ(written, c.want_written);
    // Too few calls would mean that write_all gave up before the script ended.
    EXPECT_EQ(calls, c.answers.size());
  }
}

TEST(WriteAll, AppendingToAFullDiskStops) {
  TempFolder folder;
  PosixStorage storage(folder.path().string());
  // On Linux every write to /dev/full fails with ENOSPC, so the link gives a full disk without
  // filling one.
  std::filesystem::create_symlink("/dev/full", folder / "LPT1.PRN");
  try {
    storage.append("LPT1.PRN", bytes_of("line\r\n"));
    ADD_FAILURE() << "no error stop";
  } catch (const ErrorStop& stop) {
    EXPECT_EQ(stop.kind(), StopKind::kDiskFull);
  }
}

}  // namespace
}  // namespace tallix::testing

/*
 * Runs real shell commands as the printer and looks at what reaches them. send() feeds the running
 * listing and end_listing() closes it, while print_listing() does both for a whole one. A command
 * that fails or stops reading comes back as an ErrorStop.
 */
#include "common/platform/command_printer.hpp"

#include <gtest/gtest.h>

#include <string>

#include "common/machine/error_stop.hpp"
#include "support/program_fixture.hpp"
#include "support/shell_quoted.hpp"

namespace tallix::testing {
namespace {

// Gives nullopt when the action ends normally; exceptions other than ErrorStop pass through and
// fail the test.
std::optional<StopKind> stop_of(const std::function<void()>& action) {
  try {
    action();
  } catch (const ErrorStop& stop) {
    return stop.kind();
  }
  return std::nullopt;
}

TEST(CommandPrinter, EachListingIsOneRunOfTheCommandFedAsItIsPrinted) {
  TempFolder folder;
  const std::filesystem::path paper = folder / "paper";
  // Appending matters: with a single > the second run would wipe out the first listing.
  CommandPrinter printer("cat >> " + shell_quoted(paper));
  printer.send(bytes_of("first "));
  printer.send(bytes_of("listing\f"));
  printer.end_listing();
  printer.print_listing(bytes_of("second\f"));
  EXPECT_EQ(file_bytes(paper), bytes_of("first listing\fsecond\f"));
}

TEST(CommandPrinter, AListingCutShortStillReachesTheCommand) {
  TempFolder folder;
  const std::filesystem::path paper = folder / "paper";
  {
    CommandPrinter printer("cat > " + shell_quoted(paper));
    printer.send(bytes_of("heading\r\n"));
  }  // an error stop unwinds past the printer
  // Read only after the block, since the destructor is what ends the unfinished listing.
  EXPECT_EQ(file_bytes(paper), bytes_of("heading\r\n"));
}

TEST(CommandPrinter, ACommandThatFailsOrStopsReadingIsADeviceFault) {
  // Larger than a pipe usually buffers, so the write cannot succeed with nobody reading.
  const std::vector<std::uint8_t> page(256 * 1024, 'x');
  {
    CommandPrinter printer("exit 3");
    EXPECT_EQ(stop_of([&] { printer.print_listing(bytes_of("x")); }),
              StopKind::kDeviceFault);
  }
  {
    CommandPrinter printer("exec true");  // reads nothing: the pipe breaks
    EXPECT_EQ(stop_of([&] { printer.send(page); }), StopKind::kDeviceFault);
  }
  // The program is still here: a broken pipe is no SIGPIPE for it.
  CommandPrinter printer("cat > /dev/null");
  EXPECT_EQ(stop_of([&] { printer.print_listing(page); }), std::nullopt);
}

}  // namespace
}  // namespace tallix::testing

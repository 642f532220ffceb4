#include "common/devices/output_device.hpp"

#include <gtest/gtest.h>

#include "common/console/clock.hpp"
#include "common/machine/error_stop.hpp"
#include "support/program_fixture.hpp"

namespace tallix::testing {
namespace {

TEST(PrinterDevice, NewLinesFormFeedsAndColumns) {
  CapturingPrinter printer;
  PrinterDevice device(printer);
  device.print("\fTitle", Ending::kNewLine);
  device.print("ACCT");
  device.tab_to_column(7);
  device.print("NAME");
  device.tab_to_column(3);  // already beyond: a new line first
  // Two blanks reach column 3 and the number text brings its own sign blank, hence three blanks
  // before 12 and one after it.
  device.print_number(12.0F, Ending::kNewLine);
  device.close();
  device.close();  // closing twice hands the listing over once
  ASSERT_EQ(printer.listings.size(), 1U);
  EXPECT_EQ(printer.listings[0],
            bytes_of("\fTitle\r\nACCT  NAME\r\n   12 \r\n"));
}

TEST(PrinterDevice, ColumnCountsOnlyPrintableCharacters) {
  CapturingPrinter printer;
  PrinterDevice device(printer);
  device.print("\f\aab");  // form feed and bell are not counted
  // Only a and b count, so the next column is 3 and two blanks lead to column 5.
  device.tab_to_column(5);
  device.print("x");
  device.close();
  EXPECT_EQ(printer.listings[0], bytes_of("\f\aab  x"));
}

TEST(PrinterDevice, FitRuleUsesTheDevicesColumn) {
  CapturingPrinter printer;
  PrinterDevice device(printer);
  device.print(std::string(75, '-'));
  // After 75 dashes these ten characters would run to column 85, so the device starts a new line
  // before them instead of splitting the text.
  device.print("0123456789");
  device.close();
  EXPECT_EQ(printer.listings[0],
            bytes_of(std::string(75, '-') + "\r\n0123456789"));
}

TEST(PrinterDevice, SendsTheListingAsItIsPrintedThroughABuffer) {
  CapturingPrinter printer;
  PrinterDevice device(printer);
  const std::string line(78, 'x');
  std::size_t printed = 0;
  while (printed < 3 * PrinterDevice::kBufferSize) {
    device.print(line, Ending::kNewLine);
    // The 2 is the carriage return and line feed that end each line.
    printed += line.size() + 2;
    // Never more than the buffer (and the line that filled it) held back.
    EXPECT_LT(printed - printer.printing.size(),
              PrinterDevice::kBufferSize + line.size() + 2);
  }
  EXPECT_GE(printer.sends, 2);
  // Bytes already sent do not make a listing; only ending it does.
  EXPECT_TRUE(printer.listings.empty());
  device.close();
  ASSERT_EQ(printer.listings.size(), 1U);
  EXPECT_EQ(printer.listings[0].size(), printed);
}

TEST(PrinterDevice, GoingUnclosedEndsTheListingWithWhatWasPrinted) {
  CapturingPrinter printer;
  {
    PrinterDevice device(printer);
    device.print("\fTitle", Ending::kNewLine);
    device.print("cut short");
  }
  ASSERT_EQ(printer.listings.size(), 1U);
  EXPECT_EQ(printer.listings[0], bytes_of("\fTitle\r\ncut short"));
  {
    const PrinterDevice unused(printer);  // printed nothing: no listing
  }
  EXPECT_EQ(printer.listings.size(), 1U);
}

// A printer that fails at the first bytes it is sent.
class BrokenPrinter final : public Printer {
 public:
  void send(std::span<const std::uint8_t> bytes) override {
    // Counted before the throw, so a repeated send of the same bytes would show in the total.
    sent += bytes.size();
    throw ErrorStop(StopKind::kDeviceFault);
  }
  void end_listing() override { ++ended; }
  std::size_t sent = 0;
  int ended = 0;
};

// The throw unwinds through the device, whose destructor runs before the handler. It must neither
// send the refused bytes again, which would double the count, nor end the listing.
TEST(PrinterDevice, BytesAPrinterRefusedAreNotSentAgain) {
  BrokenPrinter printer;
  try {
    PrinterDevice device(printer);
    for (std::size_t printed = 0; printed <= PrinterDevice::kBufferSize;
         printed += 80) {
      device.print(std::string(78, 'x'), Ending::kNewLine);
    }
    ADD_FAILURE() << "no error stop";
  } catch (const ErrorStop& stop) {
    EXPECT_EQ(stop.kind(), StopKind::kDeviceFault);
  }
  EXPECT_GE(printer.sent, PrinterDevice::kBufferSize);
  EXPECT_LT(printer.sent, PrinterDevice::kBufferSize + 80);
  EXPECT_EQ(printer.ended, 0);
}

TEST(ScreenDevice, WritesThroughTheConsole) {
  ProgramFixture fixture;
  fixture.console.place_cursor(9, 9);
  // Left on row 9 so that the form feed below has something to clear.
  fixture.console.print("junk");
  ScreenDevice device(fixture.console);
  device.print("\fChart", Ending::kNewLine);
  device.print("ACCT");
  device.tab_to_column(7);
  device.print("NAME", Ending::kNewLine);
  EXPECT_EQ(fixture.row(1), "Chart");
  EXPECT_EQ(fixture.row(2), "ACCT  NAME");
  EXPECT_EQ(fixture.row(9), "");
}

TEST(Clock, TodaysDateInTheTenCharacterForm) {
  EXPECT_EQ(date_text(Date{1986, 3, 7}), "03-07-1986");
  EXPECT_EQ(date_text(Date{2026, 12, 22}), "12-22-2026");
}

}  // namespace
}  // namespace tallix::testing

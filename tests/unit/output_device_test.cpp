#include "devices/output_device.hpp"

#include <gtest/gtest.h>

#include "console/clock.hpp"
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
  device.tab_to_column(5);
  device.print("x");
  device.close();
  EXPECT_EQ(printer.listings[0], bytes_of("\f\aab  x"));
}

TEST(PrinterDevice, FitRuleUsesTheDevicesColumn) {
  CapturingPrinter printer;
  PrinterDevice device(printer);
  device.print(std::string(75, '-'));
  device.print("0123456789");
  device.close();
  EXPECT_EQ(printer.listings[0],
            bytes_of(std::string(75, '-') + "\r\n0123456789"));
}

TEST(ScreenDevice, WritesThroughTheConsole) {
  ProgramFixture fixture;
  fixture.console.place_cursor(9, 9);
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

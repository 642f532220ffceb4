// F12, the print-screen key, in the real programs: at a menu, inside a
// field and at a listing's pause the printer gets the screen's rows, and the
// screen stays as it was.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "common/machine/cp437.hpp"
#include "e2e/bin_folder.hpp"
#include "e2e/e2e_books.hpp"
#include "e2e/e2e_screens.hpp"
#include "e2e/tmux_session.hpp"
#include "support/program_fixture.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

constexpr PaneCursor kMenuPrompt{20, 43};

// The printer's bytes for the pane as it shows: each of the 25 rows in code
// page 437 without its trailing blanks, then CR LF.
std::string printout_of(const PaneText& pane) {
  std::string bytes;
  for (int row = 1; row <= kPaneRows; ++row) {
    const std::string& text = pane.row(row);
    for (std::size_t i = 0; i < text.size();) {
      const auto lead = static_cast<unsigned char>(text[i]);
      const std::size_t length = lead < 0x80   ? 1
                                 : lead < 0xE0 ? 2
                                 : lead < 0xF0 ? 3
                                               : 4;
      char32_t character = length == 1   ? lead
                           : length == 2 ? lead & 0x1F
                           : length == 3 ? lead & 0x0F
                                         : lead & 0x07;
      for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
        character =
            (character << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
      }
      const std::optional<std::uint8_t> code = unicode_to_cp437(character);
      bytes.push_back(static_cast<char>(code ? *code : '?'));
      i += length;
    }
    bytes += "\r\n";
  }
  return bytes;
}

std::string file_text(const fs::path& path) {
  if (!fs::exists(path)) {
    return {};
  }
  const std::vector<std::uint8_t> bytes = file_bytes(path);
  return {bytes.begin(), bytes.end()};
}

// Waits until the file holds the text (a printer command or the program
// writes it in its own time).
::testing::AssertionResult wait_for_file(const fs::path& path,
                                         const std::string& text) {
  const auto deadline = std::chrono::steady_clock::now() + kSettleTimeout;
  while (file_text(path) != text) {
    if (std::chrono::steady_clock::now() > deadline) {
      return ::testing::AssertionFailure()
             << path.filename() << " holds " << file_bytes(path).size()
             << " bytes, not the " << text.size() << " expected";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return ::testing::AssertionSuccess();
}

class PrintScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::tmux_available()) {
      GTEST_SKIP() << "tmux is not installed";
    }
    write_books(folder.path());
  }

  // F12 where the program waits: the printer gets the screen, which stays.
  void print_screen(TmuxSession& session, const fs::path& printed,
                    std::string& printed_so_far) {
    ASSERT_TRUE(session.wait_until_settled());
    const PaneText pane = session.capture();
    const PaneCursor cursor = session.cursor();
    session.send_key("F12");
    printed_so_far += printout_of(pane);
    ASSERT_TRUE(wait_for_file(printed, printed_so_far));
    EXPECT_TRUE(session.wait_until_settled());
    EXPECT_EQ(session.capture(), pane) << session.capture().dump();
    EXPECT_EQ(session.cursor(), cursor);
  }

  TempFolder folder;
};

TEST_F(PrintScreen, AtAMenuInAFieldAndAtAListingPause) {
  TmuxSession session(folder.path(), {(kBinFolder / "accounts").string()});
  const fs::path printer = folder / "LPT1.PRN";
  std::string printed;

  ASSERT_TRUE(session.wait_for_pane(account_menu("ACME")));
  ASSERT_TRUE(session.wait_for_cursor(kMenuPrompt));
  print_screen(session, printer, printed);

  // Halfway through a new account's number: nothing is typed into it.
  session.type("1");
  ASSERT_TRUE(session.wait_for_cursor({2, 11}));
  session.type("05");
  ASSERT_TRUE(session.wait_for_cursor({2, 13}));
  print_screen(session, printer, printed);
  session.type("00");
  ASSERT_TRUE(session.wait_for_cursor({2, 53}));
  EXPECT_TRUE(session.capture().row(2).starts_with(" Number: ]0500["));
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_cursor({4, 11}));
  session.type("PETTY CASH");
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_cursor({4, 42}));
  session.type("5");
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_cursor({2, 11}));
  session.send_key("Enter");

  // The chart on the screen, at its closing pause.
  ASSERT_TRUE(session.wait_for_pane(account_menu("ACME")));
  session.type("4");
  ASSERT_TRUE(session.wait_for_text("To (S)creen or (P)rinter - "));
  session.type("s");
  ASSERT_TRUE(session.wait_for_text("Hit Return to Continue"));
  print_screen(session, printer, printed);
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_pane(account_menu("ACME")));
  EXPECT_EQ(file_text(printer), printed) << "no other output on the printer";
}

// With a printer command, one run of it per press; a printer that fails is
// the error stop "Device Fault", as for a listing.
TEST_F(PrintScreen, ThroughThePrinterCommand) {
  TmuxSession session(
      folder.path(), {(kBinFolder / "tallix").string()},
      {"TALLIX_PRINTER=cat >> printed.txt && echo run >> runs.txt"});
  ASSERT_TRUE(session.wait_for_cursor(kMenuPrompt));
  std::string printed;
  print_screen(session, folder / "printed.txt", printed);
  print_screen(session, folder / "printed.txt", printed);
  EXPECT_TRUE(wait_for_file(folder / "runs.txt", "run\nrun\n"));
  session.type("x");
  EXPECT_EQ(session.wait_for_exit(), 0);
}

TEST_F(PrintScreen, APrinterThatFailsIsADeviceFault) {
  TmuxSession session(folder.path(), {(kBinFolder / "tallix").string()},
                      {"TALLIX_PRINTER=exit 3"});
  ASSERT_TRUE(session.wait_for_cursor(kMenuPrompt));
  session.send_key("F12");
  EXPECT_EQ(session.wait_for_exit(), 1);
  EXPECT_TRUE(session.wait_for_text("Device Fault"));
}

}  // namespace
}  // namespace tallix::testing

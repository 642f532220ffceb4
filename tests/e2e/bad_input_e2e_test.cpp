// Whatever the data files hold and whatever is typed, nothing reaches the
// terminal as a control or escape sequence, and nothing typed that the code
// page cannot hold lands in a field.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/bin_folder.hpp"
#include "e2e/e2e_books.hpp"
#include "e2e/folder_bytes.hpp"
#include "e2e/tmux_session.hpp"
#include "support/program_fixture.hpp"
#include "support/text.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

// Keys that stand for no character a field can hold: control characters,
// Esc, Ctrl-C, function keys beyond F10, Shift-Tab, and characters that
// code page 437 has no glyph for.
void press_keys_without_text(TmuxSession& session) {
  for (const std::string_view key :
       {"C-a", "C-x", "Tab", "Escape", "C-c", "F11", "BTab"}) {
    session.send_key(key);
  }
  session.send_text("\u4e2d\U0001F600");
}

// Alt-x as a terminal sends it: Esc and x at once.
constexpr std::string_view kAltX = "\x1bx";

constexpr PaneCursor kMenuPrompt{20, 43};
constexpr std::string_view kAccountNumberPrompt =
    "Enter the Account # (0 to end) - ? ";

class BadInput : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::tmux_available()) {
      GTEST_SKIP() << "tmux is not installed";
    }
  }

  // A sanitizer's report lands in the pane, whatever the exit status says.
  void TearDown() override {
    if (session_) {
      const PaneText pane = session_->capture();
      EXPECT_FALSE(pane.contains("Sanitizer") || pane.contains("runtime error"))
          << pane.dump();
    }
  }

  TmuxSession& start(std::string_view program,
                     const fs::path& bin_folder = kBinFolder) {
    session_.emplace(folder.path(),
                     std::vector<std::string>{(bin_folder / program).string()});
    return *session_;
  }

  // Leaves the program by its menu and the main menu by its own: the only
  // way out is the one the user chose.
  void exit_through_the_main_menu() {
    TmuxSession& session = *session_;
    ASSERT_TRUE(session.wait_for_cursor(kMenuPrompt));
    session.type("x");
    ASSERT_TRUE(session.wait_for_text("** MAIN MENU **"));
    session.type("x");
    EXPECT_EQ(session.wait_for_exit(), 0);
    EXPECT_EQ(session.terminal_settings_after(),
              session.terminal_settings_before());
  }

  TempFolder folder;
  std::optional<TmuxSession> session_;
};

// Escape sequences and the bytes that some terminals take for them arrive on
// the screen as glyphs. (Codes that the screen itself obeys, such as 13 for a
// new line, act on the screen as they always did.)
TEST_F(BadInput, ControlBytesInTheCompanyNameShowAsTheirGlyphs) {
  std::string name =
      "A\x1b[31mB\x01\x7f\x9b"
      "2J\x1b]0;x";
  name.resize(32, ' ');
  std::vector<std::uint8_t> master =
      bytes_of(std::string(35, ' ') + name + "  ");
  master.resize(128, 0);
  write_file(folder / "TLACTPW.DAT", master);

  TmuxSession session(folder.path(), {(kBinFolder / "tallix").string()});
  // ESC is ←, 01 ☺, 7F ⌂, and 9B (a CSI on some terminals) ¢.
  ASSERT_TRUE(session.wait_for_row(
      19, std::string(21, ' ') + "A\u2190[31mB\u263a\u2302\u00a22J\u2190]0;x"));
  // The frame above is untouched: nothing was cleared or moved.
  EXPECT_TRUE(session.capture().row(3).starts_with("\u2551** MAIN MENU **"));
  session.type("x");
  EXPECT_EQ(session.wait_for_exit(), 0);
}

TEST_F(BadInput, TypedCharactersWithoutAGlyphAreRefused) {
  TmuxSession session(folder.path(), {(kBinFolder / "setup").string()});
  ASSERT_TRUE(session.wait_for_cursor(PaneCursor{2, 9}));
  // A character the code page has (é is 130) is taken; CJK and emoji are not.
  session.send_text("\u4e2d\U0001F600e\u00e9");
  ASSERT_TRUE(session.wait_for_row(
      2, " Name: ]e\u00e9                              ["));
  for (int field = 0; field < 4; ++field) {
    session.send_key("Enter");
  }
  // Set-up hands over to the main menu, which shows the name as saved.
  ASSERT_TRUE(session.wait_for_row(19, std::string(21, ' ') + "e\u00e9"));
  session.type("x");
  ASSERT_EQ(session.wait_for_exit(), 0);
  const std::vector<std::uint8_t> bytes = file_bytes(folder / "TLACTPW.DAT");
  ASSERT_EQ(bytes.size(), 128U);
  EXPECT_EQ(bytes[35], 'e');
  EXPECT_EQ(bytes[36], 130);
  EXPECT_EQ(bytes[37], ' ');
}

TEST_F(BadInput, KeysWithoutTextAtTheAccountMenuAreRefused) {
  write_books(folder.path());
  const auto before = folder_bytes(folder.path());
  TmuxSession& session = start("accounts");
  ASSERT_TRUE(session.wait_for_text("** ACCT SETUP **"));
  ASSERT_TRUE(session.wait_for_cursor(kMenuPrompt));
  const PaneText menu = session.capture();

  press_keys_without_text(session);
  ASSERT_TRUE(session.wait_until_settled());
  EXPECT_EQ(session.capture(), menu);
  EXPECT_EQ(session.cursor(), kMenuPrompt);
  EXPECT_FALSE(session.exit_status().has_value());

  exit_through_the_main_menu();
  EXPECT_EQ(folder_bytes(folder.path()), before);
}

// Between the keys of every field of a new account: the account is saved
// with what was typed and nothing else.
TEST_F(BadInput, KeysWithoutTextLandInNoAccountField) {
  write_books(folder.path());
  TmuxSession& session = start("accounts");
  ASSERT_TRUE(session.wait_for_cursor(kMenuPrompt));
  session.type("1");
  ASSERT_TRUE(session.wait_for_cursor({2, 11}));
  press_keys_without_text(session);
  session.type("2");
  press_keys_without_text(session);
  session.type("00");
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_cursor({2, 53}));
  EXPECT_TRUE(session.capture().row(2).starts_with(
      " Number: ]200 [        Type: ]ASSET    ["));
  press_keys_without_text(session);
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_cursor({4, 11}));
  session.type("P");
  press_keys_without_text(session);
  session.type("ET");
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_cursor({4, 42}));
  press_keys_without_text(session);
  session.type("5");
  session.send_key("Enter");
  // The next empty form; an empty number ends the entry.
  ASSERT_TRUE(session.wait_for_row(
      4, " Name:   ]                [   Beg. Bal: ]         ["));
  ASSERT_TRUE(session.wait_for_cursor({2, 11}));
  session.send_key("Enter");
  exit_through_the_main_menu();

  EXPECT_EQ(file_bytes(folder / "B" / "TALLIX.dat"),
            in_blocks(kCash + kRent + padded("200", 5) + padded("PET", 16) +
                      padded("5", 10) + " " + padded("0", 10)));
  EXPECT_EQ(file_bytes(folder / "B" / "TALLIX.key"),
            in_blocks(padded("101", 5) + padded(" 1", 5) + padded("3010", 5) +
                      padded(" 2", 5) + padded("200", 5) + padded(" 3", 5)));
  EXPECT_EQ(file_bytes(folder / "TLACTPW.DAT"),
            in_blocks(master_record(" 3", " 1")));
}

// The line input takes control characters into the line (they show as
// their glyphs), Esc starts the line afresh, Tab inserts blanks, and keys
// without a character code are ignored.
TEST_F(BadInput, LineInputTakesOnlyWhatItsEditingRulesAllow) {
  write_books(folder.path());
  const auto before = folder_bytes(folder.path());
  TmuxSession& session = start("accounts");
  ASSERT_TRUE(session.wait_for_cursor(kMenuPrompt));
  session.type("2");
  ASSERT_TRUE(session.wait_for_text(kAccountNumberPrompt));
  session.send_key("C-a");
  session.send_key("C-x");
  session.type("9");
  ASSERT_TRUE(session.wait_for_text(std::string(kAccountNumberPrompt) +
                                    "\u263a\u21919"));
  session.send_key("Escape");
  ASSERT_TRUE(session.wait_for_cursor({10, 55}));
  EXPECT_FALSE(session.capture().contains("\u263a"));

  session.type("1");
  session.send_key("F11");
  session.send_key("BTab");
  session.send_text("\u4e2d\U0001F600");
  session.type("0");
  session.send_key("Tab");
  session.type("1");
  ASSERT_TRUE(session.wait_until_settled());
  // "10", blanks to the next tab stop, "1": the number read is 101.
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_text(" Name:   ]CASH IN BANK    ["));
  ASSERT_TRUE(session.wait_for_text("<E>xit, <N>ext"));
  session.type("E");
  exit_through_the_main_menu();
  EXPECT_EQ(folder_bytes(folder.path()), before);
}

// Ctrl-C in a line input is Ctrl-Break: the program ends at once, without
// the main menu program, with the terminal and the files as they were.
TEST_F(BadInput, CtrlCInALineInputIsABreak) {
  struct LineInput {
    std::string_view program;
    std::string_view menu_key;
    std::string_view prompt;
  };
  for (const LineInput& line :
       {LineInput{"accounts", "2", kAccountNumberPrompt},
        LineInput{"transactions", "1", "Enter Cycle # - ? "}}) {
    SCOPED_TRACE(line.program);
    const TempFolder books;
    write_books(books.path());
    const auto before = folder_bytes(books.path());
    TmuxSession session(books.path(),
                        {(kBinFolder / std::string(line.program)).string()});
    ASSERT_TRUE(session.wait_for_cursor(kMenuPrompt));
    session.type(line.menu_key);
    ASSERT_TRUE(session.wait_for_text(line.prompt));
    session.type("12");
    session.send_key("C-c");
    EXPECT_EQ(session.wait_for_exit(), 1) << session.capture().dump();
    EXPECT_TRUE(
        session.capture().contains(std::string(line.program) + ": Break"))
        << session.capture().dump();
    EXPECT_FALSE(session.terminal_settings_before().empty());
    EXPECT_EQ(session.terminal_settings_after(),
              session.terminal_settings_before());
    EXPECT_EQ(folder_bytes(books.path()), before);
  }
}

// A paste of 10,000 characters into a line input: every key past the 255th
// is refused with the chirp, which never holds the program up, so the Enter
// that follows the paste looks the number up at once.
TEST_F(BadInput, ALongPasteIntoALineInputKeepsTheFirst255Characters) {
  write_books(folder.path());
  const auto before = folder_bytes(folder.path());
  TmuxSession& session = start("accounts");
  ASSERT_TRUE(session.wait_for_cursor(kMenuPrompt));
  session.type("2");
  ASSERT_TRUE(session.wait_for_text(kAccountNumberPrompt));
  // The line takes "101" and 252 blanks; the nines never get into it (had
  // they, the number would not be 101).
  session.send_text("101" + std::string(252, ' ') + std::string(9745, '9'));
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_text(" Name:   ]CASH IN BANK    ["));
  ASSERT_TRUE(session.wait_for_text("<E>xit, <N>ext"));
  session.type("E");
  exit_through_the_main_menu();
  EXPECT_EQ(folder_bytes(folder.path()), before);
}

// Alt-x reaches the programs as Esc followed at once by x: a key sequence,
// told from a lone Esc by the short delay, and refused like F11, since
// Alt-x has no character code. At a menu it does not leave, in a field it
// types nothing, and in a line input it neither erases nor types.
struct AltKeyPlace {
  std::string_view name;
  std::string_view menu_key;  // what leads from the menu to the place
  std::string_view prompt;
  std::string_view typed_before;
  std::string_view typed_after;
  bool then_enter = false;
  std::string_view then_shown;
};

void PrintTo(const AltKeyPlace& place, std::ostream* out) {
  *out << place.name;
}

class AltKey : public BadInput,
               public ::testing::WithParamInterface<AltKeyPlace> {};

TEST_P(AltKey, TypesNothing) {
  const AltKeyPlace& place = GetParam();
  write_books(folder.path());
  const auto before = folder_bytes(folder.path());
  TmuxSession& session = start("accounts");
  ASSERT_TRUE(session.wait_for_cursor(kMenuPrompt));
  session.type(place.menu_key);
  ASSERT_TRUE(session.wait_for_text(place.prompt));
  session.type(place.typed_before);
  session.send_text(kAltX);
  session.type(place.typed_after);
  if (place.then_enter) {
    session.send_key("Enter");
  }
  ASSERT_TRUE(session.wait_until_settled());
  EXPECT_TRUE(session.capture().contains(place.then_shown))
      << session.capture().dump();
  EXPECT_FALSE(session.exit_status().has_value());
  EXPECT_EQ(folder_bytes(folder.path()), before);
}

INSTANTIATE_TEST_SUITE_P(
    AccountsProgram, AltKey,
    ::testing::Values(AltKeyPlace{"AtTheMenu", "", "** ACCT SETUP **", "", "",
                                  false, "** ACCT SETUP **"},
                      AltKeyPlace{"InTheNumberField", "1", " Number: ]", "20",
                                  "0", true,
                                  " Number: ]200 [        Type: ]ASSET"},
                      AltKeyPlace{"InTheLineInput", "2", kAccountNumberPrompt,
                                  "101", "", true,
                                  " Name:   ]CASH IN BANK    ["}),
    [](const ::testing::TestParamInfo<AltKeyPlace>& info) {
      return std::string(info.param.name);
    });

// A byte string no key of which is text: control characters (Backspace,
// Enter and line feed left out, which would edit or end the field), Esc,
// lone UTF-8 continuation bytes, and bytes that UTF-8 text never holds.
std::string bytes_without_text(std::size_t count, std::uint32_t seed) {
  std::vector<char> pool;
  for (int code = 1; code < 32; ++code) {
    if (code != 8 && code != 10 && code != 13) {
      pool.push_back(static_cast<char>(code));
    }
  }
  for (int code = 0x80; code <= 0xC1; ++code) {
    pool.push_back(static_cast<char>(code));
  }
  for (int code = 0xF5; code <= 0xFF; ++code) {
    pool.push_back(static_cast<char>(code));
  }
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
  std::string bytes;
  for (std::size_t i = 0; i < count; ++i) {
    bytes.push_back(pool[pick(random)]);
  }
  // A last Esc would make one key sequence with the key typed next.
  if (!bytes.empty() && bytes.back() == '\x1b') {
    bytes.back() = '\x01';
  }
  return bytes;
}

// A byte that is no UTF-8 (here the é of text in Latin-1) is refused on its
// own, and the keys after it in the same read are taken as typed.
TEST_F(BadInput, AByteThatIsNoUtf8SwallowsNoKeysAfterIt) {
  write_books(folder.path());
  TmuxSession& session = start("transactions");
  ASSERT_TRUE(session.wait_for_cursor(kMenuPrompt));
  session.type("1");
  ASSERT_TRUE(session.wait_for_text("Enter Cycle # - ? "));
  session.type("3");
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_cursor({4, 10}));
  session.send_text(
      "caf\xe9"
      " au lait");
  EXPECT_TRUE(session.wait_for_row(
      4, " Descr: ]caf au lait         [      Trans # ]    ["));
  EXPECT_FALSE(session.exit_status().has_value());
}

// A pasted burst in the middle of a description: the transaction is saved
// with the description typed around it.
TEST_F(BadInput, ABurstOfBytesWithoutTextLandsInNoTransactionField) {
  write_books(folder.path());
  TmuxSession& session = start("transactions");
  ASSERT_TRUE(session.wait_for_cursor(kMenuPrompt));
  session.type("1");
  ASSERT_TRUE(session.wait_for_text("Enter Cycle # - ? "));
  session.type("3");
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_cursor({4, 10}));
  session.type("Re");
  session.send_text(bytes_without_text(5000, 1986));
  session.type("nt");
  ASSERT_TRUE(session.wait_for_row(
      4, " Descr: ]Rent                [      Trans # ]    ["));
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_row(
      4, " Descr: ]Rent                [      Trans #  2   ["));
  session.type("50");
  session.send_key("Enter");
  session.type("03-07-1986");
  ASSERT_TRUE(session.wait_for_cursor({8, 10}));
  session.type("3010");
  ASSERT_TRUE(session.wait_for_cursor({10, 10}));
  session.type("101");
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_row(
      4, " Descr: ]                    [      Trans # ]    ["));
  session.send_key("Enter");
  exit_through_the_main_menu();

  EXPECT_EQ(file_bytes(folder / "B" / "TLtran.DAT"),
            in_blocks(kOfficeRent + padded("Rent", 20) + padded(" 3", 3) +
                      padded("50", 10) + padded("03-07-1986", 10) +
                      padded("3010", 4) + padded("101", 4)));
  EXPECT_EQ(file_bytes(folder / "TLACTPW.DAT"),
            in_blocks(master_record(" 2", " 2")));
}

// Bursts of any bytes (but Enter and line feed, so that no field ends early
// and the burst stays on the form: 36 keys fill at most the description, the
// amount and part of the date). The program goes on with its form, and writes
// nothing: a transaction is saved only once both accounts are given.
TEST_F(BadInput, BurstsOfRandomBytesLeaveTheTransactionFormWorking) {
  for (const std::uint32_t seed : {7U, 1234U, 99991U}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const TempFolder books;
    write_books(books.path());
    const auto before = folder_bytes(books.path());
    TmuxSession session(books.path(), {(kBinFolder / "transactions").string()});
    ASSERT_TRUE(session.wait_for_cursor(kMenuPrompt));
    session.type("1");
    ASSERT_TRUE(session.wait_for_text("Enter Cycle # - ? "));
    session.type("3");
    session.send_key("Enter");
    ASSERT_TRUE(session.wait_for_cursor({4, 10}));

    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(1, 255);
    std::string burst;
    while (burst.size() < 36) {
      const int code = byte(random);
      if (code != '\r' && code != '\n') {
        burst.push_back(static_cast<char>(code));
      }
    }
    session.send_text(burst);
    ASSERT_TRUE(session.wait_until_settled());
    const PaneText pane = session.capture();
    EXPECT_FALSE(session.exit_status().has_value()) << pane.dump();
    EXPECT_TRUE(pane.row(2).starts_with(" Date: ]")) << pane.dump();
    EXPECT_EQ(pane.row(3), std::string(79, '-')) << pane.dump();
    EXPECT_TRUE(pane.row(4).starts_with(" Descr: ]")) << pane.dump();
    EXPECT_TRUE(pane.row(8).starts_with(" + Acct ]    [   ]")) << pane.dump();
    EXPECT_FALSE(pane.contains("Sanitizer") || pane.contains("runtime error"))
        << pane.dump();

    const std::optional<pid_t> pid = session.program_pid();
    ASSERT_TRUE(pid.has_value());
    ASSERT_EQ(::kill(*pid, SIGTERM), 0);
    EXPECT_EQ(session.wait_for_exit(), 128 + SIGTERM);
    EXPECT_EQ(session.terminal_settings_after(),
              session.terminal_settings_before());
    EXPECT_EQ(folder_bytes(books.path()), before);
  }
}

}  // namespace
}  // namespace tallix::testing

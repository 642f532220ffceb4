// The main menu program and the set-up program as built, in a real terminal:
// keys go in through tmux, the screen and the data folder are what we look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/bin_folder.hpp"
#include "e2e/e2e_screens.hpp"
#include "e2e/tmux_session.hpp"
#include "support/program_fixture.hpp"
#include "support/text.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSetupTitle =
    "---------------< Tallix Master File Setup >-------------";

constexpr PaneCursor kMenuPromptCursor{20, 43};

// The set-up form with what has been typed (or echoed) in each field.
PaneText setup_form(std::string_view name = "", std::string_view password = "",
                    std::string_view drive = "", std::string_view cycle = "") {
  std::vector<std::string> rows(kPaneRows);
  rows[0] = kSetupTitle;
  rows[1] = " Name: ]" + padded(name, 32) + "[";
  rows[2] = " Pswd: ]" + padded(password, 5) + "[";
  rows[3] = " Drive containing data files ]" + padded(drive, 2) +
            "[ (Must include ':')";
  rows[4] = " Current Cycle: ]" + padded(cycle, 2) + "[";
  return PaneText(rows);
}

// The 69 bytes of the master record as set-up writes it: the five counts at
// zero, then the typed texts padded with blanks.
std::string master_record(std::string_view cycle, std::string_view password,
                          std::string_view company_name,
                          std::string_view drive) {
  return repeated(" 0   ", 5) + padded(cycle, 5) + padded(password, 5) +
         padded(company_name, 32) + padded(drive, 2);
}

// The master file holds whole 128-byte blocks; the rest of the block is zero.
std::vector<std::uint8_t> master_file_block(const std::string& record) {
  std::vector<std::uint8_t> block = bytes_of(record);
  block.resize(128, 0);
  return block;
}

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::tmux_available()) {
      GTEST_SKIP() << "tmux is not installed: the end-to-end tests drive the "
                      "programs in a tmux pane";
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

  TmuxSession& start(const std::string& program,
                     const fs::path& bin_folder = kBinFolder) {
    session_ = std::make_unique<TmuxSession>(
        data.path(), std::vector<std::string>{(bin_folder / program).string()});
    return *session_;
  }

  static void expect_terminal_restored(const TmuxSession& session) {
    EXPECT_FALSE(session.terminal_settings_before().empty());
    EXPECT_EQ(session.terminal_settings_after(),
              session.terminal_settings_before())
        << "the program left the terminal in another state than it found";
  }

  TempFolder data;

 private:
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(EndToEnd, SetupFromTheMainMenuSavesTheAcmeExample) {
  TmuxSession& session = start("tallix");
  ASSERT_TRUE(session.wait_for_pane(main_menu("")));
  EXPECT_EQ(session.cursor(), kMenuPromptCursor);

  session.type("1");
  ASSERT_TRUE(session.wait_for_pane(setup_form()));
  EXPECT_TRUE(session.wait_for_cursor({2, 9}));

  session.type("ACME");
  EXPECT_TRUE(session.wait_for_pane(setup_form("ACME")));
  session.send_key("Enter");
  EXPECT_TRUE(session.wait_for_cursor({3, 9}));
  session.send_key("Enter");
  EXPECT_TRUE(session.wait_for_cursor({4, 31}));
  // Two keys fill the drive field, which then ends by itself.
  session.type("B:");
  EXPECT_TRUE(session.wait_for_cursor({5, 18}));
  EXPECT_EQ(session.capture(), setup_form("ACME", "", "B:"));
  session.type("3");
  EXPECT_TRUE(session.wait_for_pane(setup_form("ACME", "", "B:", "3")));
  session.send_key("Enter");

  // Back in the main menu, which now shows the company.
  ASSERT_TRUE(session.wait_for_pane(main_menu("ACME")));
  EXPECT_EQ(session.capture().text_at(19, 22, 32),
            "ACME" + std::string(28, ' '));
  EXPECT_TRUE(session.wait_for_cursor(kMenuPromptCursor));
  EXPECT_EQ(file_bytes(data / "TLACTPW.DAT"),
            master_file_block(master_record("3", "", "ACME", "B:")));
  std::vector<std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(data.path())) {
    files.push_back(entry.path().filename().string());
  }
  std::sort(files.begin(), files.end());
  // The master record's write is logged before it is made.
  EXPECT_EQ(files, (std::vector<std::string>{"AUDIT.LOG", "TLACTPW.DAT"}));

  session.type("X");
  EXPECT_EQ(session.wait_for_exit(), 0);
  expect_terminal_restored(session);
}

TEST_F(EndToEnd, PasswordShowsOneStarPerKeyAndIsSavedAsTyped) {
  TmuxSession& session = start("setup");
  ASSERT_TRUE(session.wait_for_pane(setup_form()));
  session.type("ACME");
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_cursor({3, 9}));

  session.type("p");
  EXPECT_TRUE(session.wait_for_pane(setup_form("ACME", "*")));
  session.type("qr");
  EXPECT_TRUE(session.wait_for_pane(setup_form("ACME", "***")));
  // Backspace takes back the last key: its star goes, the cursor stays on
  // that cell, and the field again has room for three more keys.
  session.send_key("BSpace");
  EXPECT_TRUE(session.wait_for_pane(setup_form("ACME", "**")));
  EXPECT_TRUE(session.wait_for_cursor({3, 11}));
  session.type("stu");
  // The fifth key ends the field without Enter.
  EXPECT_TRUE(session.wait_for_cursor({4, 31}));
  EXPECT_EQ(session.capture(), setup_form("ACME", "*****"));

  session.send_key("Enter");
  EXPECT_TRUE(session.wait_for_cursor({5, 18}));
  session.send_key("Enter");
  ASSERT_TRUE(session.wait_for_pane(main_menu("ACME")));
  EXPECT_EQ(file_bytes(data / "TLACTPW.DAT"),
            master_file_block(master_record("", "pqstu", "ACME", "")));

  session.type("x");
  EXPECT_EQ(session.wait_for_exit(), 0);
}

bool is_bright_white(const StyledCell& cell) {
  return cell.foreground == 15 || (cell.foreground == 7 && cell.bold);
}

bool is_plain_white(const StyledCell& cell) {
  return cell.foreground == 7 && !cell.bold;
}

TEST_F(EndToEnd, MenuFrameIsLineDrawnOnBlackWithTheProductNameBright) {
  TmuxSession& session = start("tallix");
  ASSERT_TRUE(session.wait_for_pane(main_menu("")));
  const StyledPane pane = session.capture_styled();

  EXPECT_EQ(pane.at(2, 1).glyph, "\u2554");
  EXPECT_EQ(pane.at(2, 74).glyph, "\u2557");
  EXPECT_EQ(pane.at(4, 1).glyph, "\u2560");
  EXPECT_EQ(pane.at(10, 74).glyph, "\u2551");
  EXPECT_EQ(pane.at(17, 74).glyph, "\u255d");
  for (int column = 31; column <= 42; ++column) {
    EXPECT_TRUE(is_bright_white(pane.at(2, column)))
        << "product name, column " << column << ": colour "
        << pane.at(2, column).foreground;
  }
  for (const PaneCursor& cell :
       {PaneCursor{2, 1}, PaneCursor{2, 30}, PaneCursor{2, 43},
        PaneCursor{2, 74}, PaneCursor{3, 2}, PaneCursor{6, 5},
        PaneCursor{17, 1}, PaneCursor{20, 22}}) {
    EXPECT_TRUE(is_plain_white(pane.at(cell.row, cell.column)))
        << "row " << cell.row << ", column " << cell.column << ": colour "
        << pane.at(cell.row, cell.column).foreground;
  }
  // The background is black by choice, not the terminal's default.
  for (int row = 2; row <= 17; ++row) {
    for (int column = 1; column <= 74; ++column) {
      ASSERT_EQ(pane.at(row, column).background, 0)
          << "row " << row << ", column " << column;
    }
  }
}

TEST_F(EndToEnd, SetupShowsWhatIsTypedInBrightWhite) {
  TmuxSession& session = start("setup");
  ASSERT_TRUE(session.wait_for_pane(setup_form()));
  session.type("AC");
  ASSERT_TRUE(session.wait_for_pane(setup_form("AC")));
  const StyledPane pane = session.capture_styled();
  EXPECT_TRUE(is_bright_white(pane.at(2, 9)));
  EXPECT_TRUE(is_bright_white(pane.at(2, 10)));
  EXPECT_TRUE(is_plain_white(pane.at(1, 1)));
  EXPECT_TRUE(is_plain_white(pane.at(2, 2)));
  EXPECT_TRUE(is_plain_white(pane.at(2, 8)));
  EXPECT_TRUE(is_plain_white(pane.at(2, 41)));
  EXPECT_TRUE(is_plain_white(pane.at(4, 40)));
}

// Keys whose terminal sequences hold the characters 1, 2, 3 or x must arrive
// as one key each, which the menu refuses.
TEST_F(EndToEnd, MenuRefusesKeysOutsideItsOptions) {
  TmuxSession& session = start("tallix");
  ASSERT_TRUE(session.wait_for_pane(main_menu("")));
  for (const std::string_view key :
       {"Home", "End", "IC", "DC", "PPage", "NPage", "F1", "F3", "F5", "F10",
        "Up", "Left", "Enter", "Escape", "Tab"}) {
    session.send_key(key);
  }
  session.type("90");
  EXPECT_TRUE(session.wait_until_settled());
  EXPECT_EQ(session.capture(), main_menu(""));
  EXPECT_EQ(session.cursor(), kMenuPromptCursor);
  EXPECT_FALSE(session.exit_status().has_value());

  session.type("x");
  EXPECT_EQ(session.wait_for_exit(), 0);
}

struct MissingProgramCase {
  std::string_view key;
  std::string_view program;
};

void PrintTo(const MissingProgramCase& missing, std::ostream* out) {
  *out << "key " << missing.key << " without " << missing.program;
}

class MissingProgram
    : public EndToEnd,
      public ::testing::WithParamInterface<MissingProgramCase> {};

// The programs are looked for beside the running one, not on PATH or in the
// current folder.
TEST_P(MissingProgram, IsAnErrorStop) {
  const TempFolder lonely_bin;
  fs::copy_file(kBinFolder / "tallix", lonely_bin / "tallix");
  fs::permissions(lonely_bin / "tallix", fs::perms::owner_all);
  // In the current folder it does not count either.
  fs::copy_file(kBinFolder / std::string(GetParam().program),
                data / std::string(GetParam().program));

  TmuxSession& session = start("tallix", lonely_bin.path());
  ASSERT_TRUE(session.wait_for_pane(main_menu("")));
  session.type(GetParam().key);
  EXPECT_EQ(session.wait_for_exit(), 1);
  EXPECT_TRUE(session.wait_for_text("File not found"));
  expect_terminal_restored(session);
}

INSTANTIATE_TEST_SUITE_P(
    EachMenuKey, MissingProgram,
    ::testing::Values(MissingProgramCase{"1", "setup"},
                      MissingProgramCase{"2", "accounts"},
                      MissingProgramCase{"3", "transactions"}),
    [](const ::testing::TestParamInfo<MissingProgramCase>& info) {
      return std::string(info.param.program);
    });

struct EndingCase {
  std::string_view name;
  std::string_view keys_first;  // "1" goes on into the set-up form
  std::string_view key;         // the key that ends the program, or
  int signal_number;            // the signal that ends it
  int exit_status;
};

void PrintTo(const EndingCase& ending, std::ostream* out) {
  *out << ending.name;
}

class TerminalAfterwards : public EndToEnd,
                           public ::testing::WithParamInterface<EndingCase> {};

TEST_P(TerminalAfterwards, IsAsItWasBefore) {
  const EndingCase& ending = GetParam();
  TmuxSession& session = start("tallix");
  ASSERT_TRUE(session.wait_for_pane(main_menu("")));
  if (!ending.keys_first.empty()) {
    session.type(ending.keys_first);
    ASSERT_TRUE(session.wait_for_pane(setup_form()));
    session.type("AC");
    ASSERT_TRUE(session.wait_for_pane(setup_form("AC")));
  }
  // While the program runs the terminal is set up its way, so there is
  // something to restore.
  EXPECT_FALSE(session.exit_status().has_value());
  EXPECT_NE(session.terminal_settings_now(),
            session.terminal_settings_before());
  if (ending.signal_number != 0) {
    const std::optional<pid_t> pid = session.program_pid();
    ASSERT_TRUE(pid.has_value());
    ASSERT_EQ(::kill(*pid, ending.signal_number), 0);
  } else {
    session.type(ending.key);
  }
  EXPECT_EQ(session.wait_for_exit(), ending.exit_status);
  expect_terminal_restored(session);
}

INSTANTIATE_TEST_SUITE_P(
    EachWayOut, TerminalAfterwards,
    ::testing::Values(
        EndingCase{"ExitKey", "", "x", 0, 0},
        EndingCase{"TermAtTheMenu", "", "", SIGTERM, 128 + SIGTERM},
        EndingCase{"InterruptAtTheMenu", "", "", SIGINT, 128 + SIGINT},
        EndingCase{"HangUpAtTheMenu", "", "", SIGHUP, 128 + SIGHUP},
        EndingCase{"TermInTheSetupForm", "1", "", SIGTERM, 128 + SIGTERM}),
    [](const ::testing::TestParamInfo<EndingCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace tallix::testing

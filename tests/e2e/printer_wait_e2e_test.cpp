// A printer that keeps the program waiting (a printer command that never
// ends, a printer file that another program is printing to): after a
// second the screen says so below the "Printing List" box; the note goes
// when the wait ends, and SIGTERM, SIGHUP and SIGINT end the program as at
// any other wait, the printer command ended with it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/types.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/bin_folder.hpp"
#include "e2e/e2e_books.hpp"
#include "e2e/folder_bytes.hpp"
#include "e2e/tmux_session.hpp"
#include "support/program_fixture.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kNote = "Waiting for the printer ...";

// The processes of a process group that are still alive (zombies are
// dead).
std::vector<pid_t> alive_in_group(pid_t group) {
  std::vector<pid_t> alive;
  std::error_code error;
  for (const fs::directory_entry& entry :
       fs::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat_file(entry.path() / "stat");
    std::string stat_line;
    std::getline(stat_file, stat_line);
    // pid (comm) state ppid pgrp ...: comm may hold blanks and brackets.
    const std::size_t after_comm = stat_line.rfind(')');
    if (after_comm == std::string::npos) continue;
    std::istringstream fields(stat_line.substr(after_comm + 2));
    char state = '?';
    pid_t parent = 0;
    pid_t process_group = 0;
    fields >> state >> parent >> process_group;
    if (process_group == group && state != 'Z') {
      alive.push_back(static_cast<pid_t>(std::stol(name)));
    }
  }
  return alive;
}

// The children of a process, by their parent's pid.
std::vector<pid_t> children_of(pid_t parent_pid) {
  std::vector<pid_t> children;
  std::ifstream list("/proc/" + std::to_string(parent_pid) + "/task/" +
                     std::to_string(parent_pid) + "/children");
  for (pid_t child = 0; list >> child;) children.push_back(child);
  return children;
}

struct SignalCase {
  const char* name;
  int number = 0;
};

void PrintTo(const SignalCase& signal, std::ostream* out) {
  *out << signal.name;
}

class PrinterWait : public ::testing::TestWithParam<SignalCase> {
 protected:
  void SetUp() override {
    if (!TmuxSession::tmux_available()) {
      GTEST_SKIP() << "tmux is not installed";
    }
    write_books(folder.path(), kSortedIndex);
  }

  // The activity report of `transactions` sent to the printer.
  static void print_the_report(TmuxSession& session) {
    ASSERT_TRUE(session.wait_for_text("Enter your Selection"));
    session.type("4");
    ASSERT_TRUE(session.wait_for_text("To (S)creen or (P)rinter - "));
    session.type("P");
  }

  // Once the wait has lasted a second, the note below the box.
  static void expect_the_note(const TmuxSession& session) {
    ASSERT_TRUE(session.wait_for_row(14, std::string(19, ' ') + kNote));
    EXPECT_EQ(session.capture().text_at(10, 20, 13), "Printing List");
  }

  TempFolder folder;
};

TEST_P(PrinterWait, ACommandThatNeverEndsIsEndedWithTheProgram) {
  const SignalCase signal = GetParam();
  const FolderBytes before = folder_bytes(folder.path());
  TmuxSession session(folder.path(), {(kBinFolder / "transactions").string()},
                      {"TALLIX_PRINTER=sleep 100000"});
  print_the_report(session);
  expect_the_note(session);

  const std::optional<pid_t> pid = session.program_pid();
  ASSERT_TRUE(pid.has_value());
  const std::vector<pid_t> printers = children_of(*pid);
  ASSERT_EQ(printers.size(), 1U);
  ASSERT_FALSE(alive_in_group(printers.front()).empty());

  ASSERT_EQ(::kill(*pid, signal.number), 0);
  EXPECT_EQ(session.wait_for_exit(), 128 + signal.number)
      << session.capture().dump();
  EXPECT_EQ(session.terminal_settings_after(),
            session.terminal_settings_before());
  EXPECT_FALSE(session.capture().contains(kNote));
  // The command and whatever its shell started are gone with it (a killed
  // process dies a moment after the signal).
  ASSERT_TRUE(session.wait_for(
      [&](const PaneText&) { return alive_in_group(printers.front()).empty(); },
      "the printer command ended"));
  EXPECT_EQ(folder_bytes(folder.path()), before);
}

TEST_P(PrinterWait, APrinterFileHeldByAnotherProgramIsWaitedForUntilASignal) {
  const SignalCase signal = GetParam();
  const int held = ::open((folder / "LPT1.PRN").c_str(),
                          O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  const FolderBytes before = folder_bytes(folder.path());
  TmuxSession session(folder.path(), {(kBinFolder / "transactions").string()},
                      {"TALLIX_PRINTER="});
  print_the_report(session);
  expect_the_note(session);
  const std::optional<pid_t> pid = session.program_pid();
  ASSERT_TRUE(pid.has_value());
  ASSERT_EQ(::kill(*pid, signal.number), 0);
  EXPECT_EQ(session.wait_for_exit(), 128 + signal.number)
      << session.capture().dump();
  EXPECT_EQ(session.terminal_settings_after(),
            session.terminal_settings_before());
  EXPECT_EQ(folder_bytes(folder.path()), before);
  ::close(held);
}

INSTANTIATE_TEST_SUITE_P(StopSignals, PrinterWait,
                         ::testing::Values(SignalCase{"Term", SIGTERM},
                                           SignalCase{"HangUp", SIGHUP},
                                           SignalCase{"Interrupt", SIGINT}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) {
                           return std::string(info.param.name);
                         });

// The wait ends when the other program lets the printer file go: the note
// goes, the listing is printed, and the program carries on.
TEST(PrinterWaitEnds, TheNoteGoesWhenThePrinterFileIsFree) {
  if (!TmuxSession::tmux_available()) {
    GTEST_SKIP() << "tmux is not installed";
  }
  TempFolder folder;
  write_books(folder.path(), kSortedIndex);
  const int held = ::open((folder / "LPT1.PRN").c_str(),
                          O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  TmuxSession session(folder.path(), {(kBinFolder / "transactions").string()},
                      {"TALLIX_PRINTER="});
  ASSERT_TRUE(session.wait_for_text("Enter your Selection"));
  session.type("4");
  ASSERT_TRUE(session.wait_for_text("To (S)creen or (P)rinter - "));
  session.type("P");
  ASSERT_TRUE(session.wait_for_row(14, std::string(19, ' ') + kNote));
  ::close(held);
  ASSERT_TRUE(session.wait_for(
      [](const PaneText& pane) { return !pane.contains(kNote); },
      "the note gone"));
  ASSERT_TRUE(session.wait_for_text("** TRANSACTION **"));
  EXPECT_GT(fs::file_size(folder / "LPT1.PRN"), 0U);
}

}  // namespace
}  // namespace tallix::testing

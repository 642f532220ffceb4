// A terminal closed or a program killed while it waits for the user: the
// account and transaction programs end the way the signal ends a program,
// with the terminal given back as they found it and every data file as it
// was, whatever was half typed.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "e2e/bin_folder.hpp"
#include "e2e/e2e_books.hpp"
#include "e2e/folder_bytes.hpp"
#include "e2e/tmux_session.hpp"
#include "support/program_fixture.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

// What is typed to reach the prompt, and what the screen shows once there.
struct Step {
  std::string_view keys;   // "\r" is Enter
  std::string_view shown;  // a text on the screen once the keys are taken
  PaneCursor cursor;       // where the program waits for the next key
};

struct WaitingPlace {
  std::string_view name;
  std::string_view program;
  std::vector<Step> steps;
};

void PrintTo(const WaitingPlace& place, std::ostream* out) {
  *out << place.name;
}

// clang-format off
const WaitingPlace kAccountsMenu{
    "AccountsMenu", "accounts",
    {{"", "** ACCT SETUP **", {20, 43}}}};
// Halfway through the name of a new account.
const WaitingPlace kAccountForm{
    "AccountFormField", "accounts",
    {{"", "** ACCT SETUP **", {20, 43}},
     {"1", " Number: ]", {2, 11}},
     {"200\r\rPET", " Name:   ]PET", {4, 14}}}};
// A number half typed at the look-up.
const WaitingPlace kAccountNumberQuestion{
    "AccountNumberLine", "accounts",
    {{"", "** ACCT SETUP **", {20, 43}},
     {"2", "Enter the Account # (0 to end) - ? ", {10, 55}},
     {"10", "Enter the Account # (0 to end) - ? 10", {10, 57}}}};
const WaitingPlace kCycleQuestion{
    "TransactionsCycleLine", "transactions",
    {{"", "** TRANSACTION **", {20, 43}},
     {"1", "Enter Cycle # - ? ", {10, 38}}}};
// The description and amount of a transaction typed, the date not yet.
const WaitingPlace kTransactionForm{
    "TransactionFormField", "transactions",
    {{"", "** TRANSACTION **", {20, 43}},
     {"1", "Enter Cycle # - ? ", {10, 38}},
     {"3\r", " Descr: ]", {4, 10}},
     {"Rent\r50\r", "    Amt ]50", {6, 45}}}};
// clang-format on

struct SignalCase {
  std::string_view name;
  int number = 0;
};

void PrintTo(const SignalCase& signal, std::ostream* out) {
  *out << signal.name;
}

class SignalWhileWaiting
    : public ::testing::TestWithParam<std::tuple<WaitingPlace, SignalCase>> {
 protected:
  void SetUp() override {
    if (!TmuxSession::tmux_available()) {
      GTEST_SKIP() << "tmux is not installed: the end-to-end tests drive the "
                      "programs in a tmux pane";
    }
  }
  TempFolder folder;
};

TEST_P(SignalWhileWaiting, EndsWithTheTerminalAndTheFilesAsTheyWere) {
  const auto& [place, signal] = GetParam();
  write_books(folder.path());
  const auto before = folder_bytes(folder.path());

  TmuxSession session(folder.path(),
                      {(kBinFolder / std::string(place.program)).string()});
  for (const Step& step : place.steps) {
    session.type(step.keys);
    ASSERT_TRUE(session.wait_for_text(step.shown));
    ASSERT_TRUE(session.wait_for_cursor(step.cursor));
  }
  // While the program waits the terminal is set its way, so there is
  // something to give back.
  ASSERT_FALSE(session.exit_status().has_value());
  EXPECT_NE(session.terminal_settings_now(),
            session.terminal_settings_before());

  const std::optional<pid_t> pid = session.program_pid();
  ASSERT_TRUE(pid.has_value());
  ASSERT_EQ(::kill(*pid, signal.number), 0);
  EXPECT_EQ(session.wait_for_exit(), 128 + signal.number)
      << session.capture().dump();

  EXPECT_FALSE(session.terminal_settings_before().empty());
  EXPECT_EQ(session.terminal_settings_after(),
            session.terminal_settings_before());
  // The program's screen is gone with it: the shell's screen is back.
  const PaneText pane = session.capture();
  EXPECT_FALSE(pane.contains(place.steps.back().shown)) << pane.dump();
  EXPECT_FALSE(pane.contains("Sanitizer") || pane.contains("runtime error"))
      << pane.dump();
  EXPECT_EQ(folder_bytes(folder.path()), before)
      << "a data file changed after " << signal.name;
}

INSTANTIATE_TEST_SUITE_P(
    AccountsAndTransactions, SignalWhileWaiting,
    ::testing::Combine(::testing::Values(kAccountsMenu, kAccountForm,
                                         kAccountNumberQuestion, kCycleQuestion,
                                         kTransactionForm),
                       ::testing::Values(SignalCase{"Term", SIGTERM},
                                         SignalCase{"HangUp", SIGHUP},
                                         SignalCase{"Interrupt", SIGINT})),
    [](const ::testing::TestParamInfo<SignalWhileWaiting::ParamType>& info) {
      return std::string(std::get<1>(info.param).name) + "At" +
             std::string(std::get<0>(info.param).name);
    });

}  // namespace
}  // namespace tallix::testing

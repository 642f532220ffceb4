// The print-screen key (F12) at every kind of wait for a key: the printer
// gets the screen as it stood, and the program goes on exactly as if the key
// had not been pressed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "accounts/account_program.hpp"
#include "accounts_fixture.hpp"
#include "common/devices/screen_printout.hpp"
#include "reports/reports_program.hpp"
#include "setup/setup_program.hpp"
#include "support/program_fixture.hpp"
#include "tallix/main_menu.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::vector<std::uint8_t>>;

Files files_of(const fs::path& folder) {
  Files files;
  for (const fs::directory_entry& entry :
       fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      files[entry.path().lexically_relative(folder).string()] =
          file_bytes(entry.path());
    }
  }
  return files;
}

std::vector<NewAccount> accounts(int count) {
  std::vector<NewAccount> list;
  for (int number = 1; number <= count; ++number) {
    list.push_back({std::to_string(100 + number),
                    "Account " + std::to_string(number), "10.00", ""});
  }
  return list;
}

struct WaitingPlace {
  const char* name;
  RunResult (*run)(ProgramContext&);
  std::vector<NewAccount> accounts;  // the books: ACME with these accounts
  std::string_view before;           // the keys that reach the wait
  std::string_view after;            // the keys that follow it
};

// A run of the program on its books with the keys given, to the end of the
// script or of the program.
std::unique_ptr<AccountsBench> run(const WaitingPlace& place,
                                   std::string_view before, bool print_screen,
                                   std::string_view after) {
  auto bench = std::make_unique<AccountsBench>();
  bench->set_up_company();
  bench->add_accounts(place.accounts);
  bench->fixture.terminal.type(before);
  if (print_screen) {
    bench->fixture.terminal.press(KeyResult(key::Scan::F12));
  }
  bench->fixture.terminal.type(after);
  try {
    place.run(bench->fixture.context);
  } catch (const ScriptEnded&) {
  }
  return bench;
}

TEST(PrintScreen, AtEveryWaitPrintsTheScreenAndChangesNothingElse) {
  const WaitingPlace places[] = {
      {"a menu", run_main_menu, {}, "", "2"},
      {"a field of the set-up form", run_setup, {}, "AC", "ME\r\rB:3"},
      {"a field of the account form", run_accounts, {}, "10", "500\r\r\r\r"},
      {"a line input", run_accounts, accounts(2), "21", "02\r"},
      {"a one-key question", run_accounts, accounts(2), "4", "s"},
      {"a listing page's pause", run_accounts, accounts(30), "4s", "\r\r"},
      {"the report program's menu", run_reports, accounts(2), "", "1"},
      {"a line input of the report program", run_reports, accounts(2), "10",
       "\rs"},
      {"a listing pause of the report program", run_reports, accounts(30),
       "10\rs", "\r\r"},
  };
  for (const WaitingPlace& place : places) {
    SCOPED_TRACE(place.name);
    const auto at_the_wait = run(place, place.before, false, "");
    const ProgramFixture& waiting = at_the_wait->fixture;
    const auto pressed = run(place, place.before, true, place.after);
    const auto not_pressed = run(place, place.before, false, place.after);
    const ProgramFixture& with = pressed->fixture;
    const ProgramFixture& without = not_pressed->fixture;

    ASSERT_EQ(with.printer.listings.size(),
              without.printer.listings.size() + 1);
    EXPECT_EQ(with.printer.listings.front(), screen_printout(waiting.screen()))
        << waiting.screen().dump();
    EXPECT_TRUE(std::equal(with.printer.listings.begin() + 1,
                           with.printer.listings.end(),
                           without.printer.listings.begin()));
    EXPECT_EQ(with.screen().dump(), without.screen().dump());
    EXPECT_EQ(files_of(with.folder.path()), files_of(without.folder.path()));
    EXPECT_EQ(with.terminal.beeps(), without.terminal.beeps());
    EXPECT_EQ(with.terminal.chirps(), without.terminal.chirps());
    EXPECT_EQ(with.terminal.keys_left(), without.terminal.keys_left());
  }
}

// Each press is a printout of its own, one after the other.
TEST(PrintScreen, EachPressPrintsOnce) {
  ProgramFixture fixture;
  fixture.terminal.press(KeyResult(key::Scan::F12));
  fixture.terminal.press(KeyResult(key::Scan::F12));
  EXPECT_THROW(run_main_menu(fixture.context), ScriptEnded);
  ASSERT_EQ(fixture.printer.listings.size(), 2U);
  EXPECT_EQ(fixture.printer.listings[0], screen_printout(fixture.screen()));
  EXPECT_EQ(fixture.printer.listings[1], fixture.printer.listings[0]);
}

}  // namespace
}  // namespace tallix::testing

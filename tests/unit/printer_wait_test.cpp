// The printers' waits: what they wait on, that each wait is ended, and that
// a wait ended by a signal ends the printer command with it.

#include "common/devices/printer_wait.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/console/console.hpp"
#include "common/devices/file_printer.hpp"
#include "common/platform/command_printer.hpp"
#include "common/platform/terminal_signals.hpp"
#include "common/screens/printer_waiting_note.hpp"
#include "support/forwarding_storage.hpp"
#include "support/memory_storage.hpp"
#include "support/program_fixture.hpp"
#include "support/scripted_terminal.hpp"
#include "support/shell_quoted.hpp"

namespace tallix::testing {
namespace {

// Notes each wait; from the `signal_at`-th wait on (0: never) a stop
// signal arrives in it.
class NotedWait final : public PrinterWait {
 public:
  explicit NotedWait(int signal_at = 0) : signal_at_(signal_at) {}
  bool wait(int, short, int) override {
    ++waits;
    if (signal_at_ != 0 && waits >= signal_at_) throw TerminalSignal(SIGTERM);
    return false;
  }
  void ended() override { ++ends; }

  int waits = 0;
  int ends = 0;

 private:
  int signal_at_;
};

// A printer file that another program holds for the first `busy` tries.
class HeldPrinterFile final : public ForwardingStorage {
 public:
  HeldPrinterFile(Storage& inner, int busy)
      : ForwardingStorage(inner), busy_(busy) {}
  std::unique_ptr<AppendFile> try_open_to_append(
      const std::string& name) override {
    if (busy_ > 0) {
      --busy_;
      return nullptr;
    }
    return inner().try_open_to_append(name);
  }

 private:
  int busy_;
};

TEST(PrinterWaits, APrinterFileHeldElsewhereIsWaitedForThenPrinted) {
  MemoryStorage memory;
  HeldPrinterFile storage(memory, 3);
  NotedWait wait;
  FilePrinter printer(storage, &wait);
  printer.print_listing(bytes_of("page\f"));
  EXPECT_EQ(wait.waits, 3);
  EXPECT_EQ(wait.ends, 1);
  EXPECT_EQ(*memory.find("LPT1.PRN"), bytes_of("page\f"));
}

bool alive(pid_t pid) {
  std::ifstream stat_file("/proc/" + std::to_string(pid) + "/stat");
  std::string pid_text;
  std::string name;
  char state = 'Z';
  stat_file >> pid_text >> name >> state;
  return stat_file && state != 'Z';
}

// A process killed dies a moment later: it is looked at until it has, for
// a few seconds at most.
bool ends(pid_t pid) {
  for (int tries = 0; tries < 5000 && alive(pid); ++tries) ::usleep(1000);
  return !alive(pid);
}

// The command tells its shell's pid, and starts a child of its own that
// never ends: a signal in the wait for it ends both.
TEST(PrinterWaits, ASignalInTheWaitEndsTheCommandAndWhatItStarted) {
  TempFolder folder;
  const std::filesystem::path pids = folder / "pids";
  NotedWait wait(1);
  {
    CommandPrinter printer(
        "sleep 100000 & echo $$ $! > " + shell_quoted(pids) + "; wait", &wait);
    printer.send(bytes_of("page\f"));
    // Until the shell has told its pids, the wait is not yet asked for.
    while (!std::filesystem::exists(pids) || file_bytes(pids).empty() ||
           file_bytes(pids).back() != static_cast<std::uint8_t>('\n')) {
      ::usleep(1000);
    }
    EXPECT_THROW(printer.end_listing(), TerminalSignal);
  }
  std::ifstream told(pids);
  pid_t shell = 0;
  pid_t sleeper = 0;
  told >> shell >> sleeper;
  ASSERT_GT(shell, 0);
  ASSERT_GT(sleeper, 0);
  EXPECT_TRUE(ends(shell));
  EXPECT_TRUE(ends(sleeper));
}

TEST(PrinterWaits, ACommandThatEndsEndsTheWait) {
  NotedWait wait;
  CommandPrinter printer("cat > /dev/null", &wait);
  printer.print_listing(std::vector<std::uint8_t>(256 * 1024, 'x'));
  EXPECT_EQ(wait.ends, 2);  // the writing, the end of the command
}

TEST(PrinterWaits, TheNoteLeavesTheScreenAsItWas) {
  ScriptedTerminal terminal;
  FixedClock clock;
  Console console(terminal, clock);
  console.place_cursor(14, 25);
  console.set_colours(kHighlightColours);
  console.print("under the note");
  console.place_cursor(3, 7);
  const Screen before = console.screen();
  PrinterWaitingNote note;
  note.show(console);
  EXPECT_EQ(console.screen().row_text(14).substr(19, 27),
            "Waiting for the printer ...");
  EXPECT_EQ(console.screen().cursor().row, 3);
  note.take_away(console);
  EXPECT_EQ(console.screen().dump(), before.dump());
  EXPECT_EQ(console.screen().colours(), kHighlightColours);
}

}  // namespace
}  // namespace tallix::testing

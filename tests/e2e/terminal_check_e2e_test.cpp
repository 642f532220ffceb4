// A program started without a terminal it can use says so and ends before it
// touches the books; a terminal that goes away while a program waits ends it
// as a hang-up does, without spinning.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "e2e/bin_folder.hpp"
#include "e2e/folder_bytes.hpp"
#include "e2e/tmux_session.hpp"
#include "support/program_fixture.hpp"

extern char** environ;

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::string_view, 4> kPrograms = {
    "tallix", "setup", "accounts", "transactions"};

// A pseudo-terminal: the program gets the terminal end, the test holds the
// other one (closing it is the terminal going away).
class PseudoTerminal {
 public:
  PseudoTerminal() {
    controller_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (controller_ < 0 || ::grantpt(controller_) != 0 ||
        ::unlockpt(controller_) != 0) {
      ADD_FAILURE() << "no pseudo-terminal";
      return;
    }
    terminal_path_ = ::ptsname(controller_);
  }
  ~PseudoTerminal() { close_controller(); }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  const std::string& terminal_path() const { return terminal_path_; }

  // Reads what the program writes until the text shows (after the first
  // `from` bytes) or the time is up.
  bool wait_for_output(std::string_view text, std::size_t from = 0) {
    const auto deadline = std::chrono::steady_clock::now() + kSettleTimeout;
    while (output_.find(text, from) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) {
        return false;
      }
      pollfd readable{controller_, POLLIN, 0};
      if (::poll(&readable, 1, 100) > 0) {
        std::array<char, 4096> buffer{};
        const ssize_t got = ::read(controller_, buffer.data(), buffer.size());
        if (got > 0) {
          output_.append(buffer.data(), static_cast<std::size_t>(got));
        }
      }
    }
    return true;
  }

  std::size_t output_size() const { return output_.size(); }

  void type(std::string_view keys) {
    const ssize_t put = ::write(controller_, keys.data(), keys.size());
    EXPECT_EQ(put, static_cast<ssize_t>(keys.size()));
  }

  void close_controller() {
    if (controller_ >= 0) {
      ::close(controller_);
      controller_ = -1;
    }
  }

 private:
  int controller_ = -1;
  std::string terminal_path_;
  std::string output_;
};

// Where a started program's three streams come from and go to.
struct Streams {
  std::string input;  // a path opened for reading
  std::string output;
  std::string errors;
};

// Starts the program in the folder with the streams given; its environment
// is ours with TERM set.
pid_t start(std::string_view program, const fs::path& folder,
            const Streams& streams) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO,
                                   streams.input.c_str(), O_RDWR, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO,
                                   streams.output.c_str(),
                                   O_WRONLY | O_CREAT | O_APPEND, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO,
                                   streams.errors.c_str(),
                                   O_WRONLY | O_CREAT | O_APPEND, 0600);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  std::vector<std::string> environment;
  for (char** setting = environ; *setting != nullptr; ++setting) {
    const std::string_view text(*setting);
    if (!text.starts_with("TERM=") && !text.starts_with("TALLIX_")) {
      environment.emplace_back(text);
    }
  }
  environment.emplace_back("TERM=xterm-256color");
  std::vector<char*> envp;
  for (std::string& setting : environment) {
    envp.push_back(setting.data());
  }
  envp.push_back(nullptr);
  const std::string path = (kBinFolder / program).string();
  std::array<char*, 2> argv = {const_cast<char*>(path.c_str()), nullptr};
  pid_t pid = -1;
  const int error = ::posix_spawn(&pid, path.c_str(), &actions, nullptr,
                                  argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(error, 0) << "cannot start " << path;
  return error == 0 ? pid : -1;
}

// The wait status once the program has ended, none if it is still running
// when the time is up (it is then killed).
std::optional<int> wait_for_end(pid_t pid) {
  const auto deadline = std::chrono::steady_clock::now() + kSettleTimeout;
  for (;;) {
    int status = 0;
    const pid_t ended = ::waitpid(pid, &status, WNOHANG);
    if (ended == pid) {
      return status;
    }
    if (ended < 0 && errno != EINTR) {
      return std::nullopt;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::string file_text(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(TerminalCheck, NoTerminalIsRefusedBeforeAnyFile) {
  struct Case {
    const char* name;
    bool input_is_terminal;
    const char* input;  // when it is not the terminal (from the test's folder)
    bool output_is_terminal;
    const char* says;
  };
  const Case cases[] = {
      {"input from the null device", false, "/dev/null", true,
       "standard input is not a terminal"},
      {"input from a file", false, "keys.txt", true,
       "standard input is not a terminal"},
      {"output to a file", true, "", false,
       "standard output is not a terminal"},
  };
  for (const Case& c : cases) {
    for (const std::string_view program : kPrograms) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::string(program));
      TempFolder streams_folder;
      std::ofstream(streams_folder / "keys.txt") << "1\r2\r";
      TempFolder books;
      PseudoTerminal terminal;
      const Streams streams{
          c.input_is_terminal ? terminal.terminal_path()
                              : (streams_folder.path() / c.input).string(),
          c.output_is_terminal ? terminal.terminal_path()
                               : (streams_folder / "out").string(),
          (streams_folder / "errors").string()};
      const pid_t pid = start(program, books.path(), streams);
      ASSERT_GT(pid, 0);
      const std::optional<int> status = wait_for_end(pid);
      ASSERT_TRUE(status) << "still running";
      ASSERT_TRUE(WIFEXITED(*status));
      EXPECT_EQ(WEXITSTATUS(*status), 1);
      EXPECT_EQ(file_text(streams_folder / "errors"),
                std::string(program) + ": " + c.says + "\n");
      EXPECT_TRUE(folder_bytes(books.path()).empty())
          << "a file was made in the books' folder";
    }
  }
}

// The terminal types as a user meets them: an editor's shell buffer
// (TERM=dumb) and a name the machine does not know.
TEST(TerminalCheck, ATerminalTypeThatCannotPlaceTheCursorIsRefused) {
  if (!TmuxSession::tmux_available()) {
    GTEST_SKIP() << "tmux is not installed";
  }
  struct Case {
    const char* term;
    const char* says;
  };
  const Case cases[] = {
      {"dumb",
       "accounts: the terminal type cannot place the cursor (TERM=dumb)"},
      {"no-such-terminal",
       "accounts: unknown terminal type (TERM=no-such-terminal)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    TempFolder books;
    TmuxSession session(books.path(), {(kBinFolder / "accounts").string()},
                        {std::string("TERM=") + c.term});
    EXPECT_EQ(session.wait_for_exit(), 1);
    EXPECT_TRUE(session.wait_for_row(1, c.says));
    EXPECT_TRUE(folder_bytes(books.path()).empty());
  }
}

TEST(TerminalCheck, ATerminalThatGoesAwayEndsTheProgramAsAHangUp) {
  struct Case {
    std::string_view program;
    std::string_view shown;  // once it waits for a key
    std::string_view keys;   // typed then, and left half done
    std::string_view echo;   // what then shows
  };
  // The main menu, and the set-up form with a company name half typed.
  const Case cases[] = {{"tallix", "Selection", "", ""},
                        {"setup", "Name", "ACM", "M"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    TempFolder streams_folder;
    TempFolder books;
    PseudoTerminal terminal;
    const pid_t pid = start(c.program, books.path(),
                            {terminal.terminal_path(), terminal.terminal_path(),
                             (streams_folder / "errors").string()});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(terminal.wait_for_output(c.shown));
    const std::size_t shown = terminal.output_size();
    terminal.type(c.keys);
    ASSERT_TRUE(terminal.wait_for_output(c.echo, shown));
    const FolderBytes before = folder_bytes(books.path());
    terminal.close_controller();
    const std::optional<int> status = wait_for_end(pid);
    ASSERT_TRUE(status) << "still running after its terminal went away";
    ASSERT_TRUE(WIFSIGNALED(*status)) << "exit status " << *status;
    EXPECT_EQ(WTERMSIG(*status), SIGHUP);
    EXPECT_EQ(folder_bytes(books.path()), before);
  }
}

}  // namespace
}  // namespace tallix::testing

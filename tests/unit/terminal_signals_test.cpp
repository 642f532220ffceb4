// A crash while the terminal is in use: the terminal is given back first,
// then the handler that was there before runs (a sanitizer's report), or the
// program dies of the signal when there was none.

#include "common/platform/terminal_signals.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

namespace tallix {
namespace {

volatile std::sig_atomic_t g_chained_signal = 0;
int g_restored_bytes_fd = -1;
std::array<char, 64> g_restored_bytes{};
volatile std::sig_atomic_t g_restored_length = 0;

// Stands for a sanitizer's handler: notes the signal and what the terminal
// had been sent by then.
void handler_before(int signal_number, siginfo_t*, void*) {
  g_chained_signal = signal_number;
  const ssize_t got = ::read(g_restored_bytes_fd, g_restored_bytes.data(),
                             g_restored_bytes.size());
  g_restored_length = got < 0 ? 0 : static_cast<std::sig_atomic_t>(got);
}

// Standard output goes to a pipe for the life of the object.
class CapturedOutput {
 public:
  CapturedOutput() {
    std::cout.flush();
    std::fflush(stdout);
    if (::pipe2(ends_.data(), O_NONBLOCK) != 0) {
      ADD_FAILURE() << "no pipe";
    }
    saved_ = ::dup(STDOUT_FILENO);
    ::dup2(ends_[1], STDOUT_FILENO);
  }
  ~CapturedOutput() {
    ::dup2(saved_, STDOUT_FILENO);
    ::close(saved_);
    ::close(ends_[0]);
    ::close(ends_[1]);
  }
  CapturedOutput(const CapturedOutput&) = delete;
  CapturedOutput& operator=(const CapturedOutput&) = delete;
  int read_end() const { return ends_[0]; }

 private:
  std::array<int, 2> ends_{-1, -1};
  int saved_ = -1;
};

TEST(TerminalSignals, ACrashGivesTheTerminalBackThenChainsToTheHandlerBefore) {
  for (const int signal_number : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    SCOPED_TRACE(signal_number);
    struct sigaction before {};
    before.sa_sigaction = handler_before;
    before.sa_flags = SA_SIGINFO;
    sigemptyset(&before.sa_mask);
    struct sigaction outside {};
    ::sigaction(signal_number, &before, &outside);
    g_chained_signal = 0;
    g_restored_length = 0;
    {
      const CapturedOutput output;
      g_restored_bytes_fd = output.read_end();
      TerminalSignals signals;
      signals.prepare_crash_restore("\x1b[0m\x1b[?1049l", nullptr);
      std::raise(signal_number);
    }
    struct sigaction after {};
    ::sigaction(signal_number, &outside, &after);
    EXPECT_EQ(g_chained_signal, signal_number);
    EXPECT_EQ(std::string(g_restored_bytes.data(),
                          static_cast<std::size_t>(g_restored_length)),
              "\x1b[0m\x1b[?1049l");
    EXPECT_EQ(after.sa_sigaction, handler_before)
        << "the handler found is in place again";
  }
}

TEST(TerminalSignalsDeathTest, ACrashWithNoHandlerBeforeDiesOfTheSignal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::signal(SIGSEGV, SIG_DFL);
        const TerminalSignals signals;
        std::raise(SIGSEGV);
      },
      ::testing::KilledBySignal(SIGSEGV), "");
}

}  // namespace
}  // namespace tallix

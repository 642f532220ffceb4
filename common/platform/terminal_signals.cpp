#include "common/platform/terminal_signals.hpp"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <system_error>

namespace tallix {

namespace {

// What the signal handlers may touch.
volatile std::sig_atomic_t g_stop_signal = 0;
volatile std::sig_atomic_t g_resized = 0;
volatile std::sig_atomic_t g_wake_fd = -1;  // write end of the self-pipe
termios g_shell_termios{};
volatile std::sig_atomic_t g_have_shell_termios = 0;
// Prepared at start-up so that a crashing program can still send them.
std::array<char, 256> g_reset_bytes{};
volatile std::sig_atomic_t g_reset_length = 0;
bool g_installed = false;

void wake_waiter() {
  const int saved_errno = errno;
  const char byte = 0;
  const ssize_t written = ::write(g_wake_fd, &byte, 1);
  static_cast<void>(written);  // a full pipe already wakes the waiter
  errno = saved_errno;
}

void on_stop_signal(int signal_number) {
  g_stop_signal = signal_number;
  wake_waiter();
}

void on_resize(int) {
  g_resized = 1;
  wake_waiter();
}

// The crash signals and the handlers they had before ours, to chain to.
struct CrashSignal {
  int number = 0;
  struct sigaction previous {};
};
std::array<CrashSignal, 5> g_crash_signals = {
    {{SIGSEGV}, {SIGBUS}, {SIGFPE}, {SIGILL}, {SIGABRT}}};

// Only async-signal-safe calls: give the terminal back, then hand the
// signal to the handler installed before ours (a sanitizer's, which reports
// the crash), or die of it as if nobody had caught it (SA_RESETHAND has put
// the default back; the raised signal is delivered when this handler
// returns).
void on_crash_signal(int signal_number, siginfo_t* info, void* context) {
  const ssize_t written = ::write(STDOUT_FILENO, g_reset_bytes.data(),
                                  static_cast<std::size_t>(g_reset_length));
  static_cast<void>(written);
  if (g_have_shell_termios != 0) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &g_shell_termios);
  }
  for (const CrashSignal& crash : g_crash_signals) {
    if (crash.number != signal_number) {
      continue;
    }
    const struct sigaction& previous = crash.previous;
    ::sigaction(signal_number, &previous, nullptr);
    if ((previous.sa_flags & SA_SIGINFO) != 0) {
      if (previous.sa_sigaction != nullptr) {
        previous.sa_sigaction(signal_number, info, context);
        return;
      }
    } else if (previous.sa_handler != SIG_DFL &&
               previous.sa_handler != SIG_IGN) {
      previous.sa_handler(signal_number);
      return;
    }
  }
  ::raise(signal_number);
}

}  // namespace

TerminalSignals::TerminalSignals() {
  if (g_installed) {
    throw std::logic_error("a second terminal in one program");
  }
  if (::pipe2(pipe_.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::system_error(errno, std::generic_category(), "pipe2");
  }
  g_installed = true;
  g_wake_fd = pipe_[1];
  install({SIGINT, SIGTERM, SIGHUP}, on_stop_signal, 0);
  install({SIGWINCH}, on_resize, SA_RESTART);
  // On the alternate stack where one is set up (a sanitizer's), so that a
  // stack overflow still reaches the handlers.
  for (CrashSignal& crash : g_crash_signals) {
    struct sigaction action {};
    action.sa_sigaction = on_crash_signal;
    action.sa_flags = SA_SIGINFO | SA_RESETHAND | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    ::sigaction(crash.number, &action, &crash.previous);
    previous_.emplace_back(crash.number, crash.previous);
  }
}

TerminalSignals::~TerminalSignals() {
  forget_crash_restore();
  for (const auto& [signal_number, action] : previous_) {
    ::sigaction(signal_number, &action, nullptr);
  }
  g_wake_fd = -1;
  ::close(pipe_[0]);
  ::close(pipe_[1]);
  g_installed = false;
}

void TerminalSignals::install(std::initializer_list<int> signals,
                              void (*handler)(int), int flags) {
  for (const int signal_number : signals) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    struct sigaction old {};
    ::sigaction(signal_number, &action, &old);
    previous_.emplace_back(signal_number, old);
  }
}

bool TerminalSignals::take_resize() {
  std::array<char, 64> bytes{};
  while (::read(pipe_[0], bytes.data(), bytes.size()) > 0) {
  }
  if (g_resized == 0) {
    return false;
  }
  g_resized = 0;
  return true;
}

void TerminalSignals::take_stop_signal() {
  const int stop_signal = g_stop_signal;
  if (stop_signal != 0) {
    g_stop_signal = 0;
    throw TerminalSignal(stop_signal);
  }
}

void TerminalSignals::prepare_crash_restore(std::string_view reset_bytes,
                                            const termios* shell_settings) {
  g_have_shell_termios = 0;
  if (shell_settings != nullptr) {
    g_shell_termios = *shell_settings;
    g_have_shell_termios = 1;
  }
  const std::size_t length = std::min(reset_bytes.size(), g_reset_bytes.size());
  std::copy_n(reset_bytes.begin(), length, g_reset_bytes.begin());
  g_reset_length = static_cast<std::sig_atomic_t>(length);
}

void TerminalSignals::forget_crash_restore() {
  g_reset_length = 0;
  g_have_shell_termios = 0;
}

}  // namespace tallix

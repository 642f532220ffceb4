#include "common/platform/command_printer.hpp"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "common/devices/printer_wait.hpp"
#include "common/files/write_all.hpp"
#include "common/machine/error_stop.hpp"
#include "common/platform/terminal_signals.hpp"

extern char** environ;

namespace tallix {

namespace {

// Where the system cannot tell when a child ends, the wait looks this often.
constexpr int kChildLookMs = 50;
// A command asked to end is given this long before it is killed.
constexpr int kEndGraceMs = 1000;

[[noreturn]] void device_fault(const std::string& why) {
  throw ErrorStop(StopKind::kDeviceFault, why);
}

// The file actions of the command: its input is the listing; its output
// would land on the program's screen, and goes to the null device instead.
class SpawnActions {
 public:
  explicit SpawnActions(int listing) {
    ::posix_spawn_file_actions_init(&actions_);
    ::posix_spawn_file_actions_adddup2(&actions_, listing, STDIN_FILENO);
    ::posix_spawn_file_actions_addopen(&actions_, STDOUT_FILENO, "/dev/null",
                                       O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions_, STDERR_FILENO, "/dev/null",
                                       O_WRONLY, 0);
  }
  ~SpawnActions() { ::posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  const posix_spawn_file_actions_t* get() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_{};
};

// The command in a process group of its own, so that ending it ends what
// its shell started too; it never reads the terminal, so the terminal's
// keys (Ctrl-C) reach the program only.
class SpawnAttributes {
 public:
  SpawnAttributes() {
    ::posix_spawnattr_init(&attributes_);
    ::posix_spawnattr_setpgroup(&attributes_, 0);
    ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETPGROUP);
  }
  ~SpawnAttributes() { ::posix_spawnattr_destroy(&attributes_); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  const posix_spawnattr_t* get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_{};
};

int child_descriptor(pid_t child) {
#ifdef SYS_pidfd_open
  return static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
#else
  static_cast<void>(child);
  return -1;
#endif
}

}  // namespace

CommandPrinter::~CommandPrinter() {
  if (child_ < 0) {
    return;
  }
  try {
    finish();
  } catch (const TerminalSignal&) {
    end_command();  // the program is ending already
  }
}

void CommandPrinter::start() {
  int ends[2] = {-1, -1};
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    device_fault("no pipe to the printer command");
  }
  const SpawnActions actions(ends[0]);
  const SpawnAttributes attributes;
  const char* shell = "/bin/sh";
  char* const arguments[] = {const_cast<char*>(shell), const_cast<char*>("-c"),
                             const_cast<char*>(command_.c_str()), nullptr};
  pid_t child = -1;
  const int spawned = ::posix_spawn(&child, shell, actions.get(),
                                    attributes.get(), arguments, environ);
  ::close(ends[0]);
  if (spawned != 0) {
    ::close(ends[1]);
    device_fault("cannot start the printer command: " + command_);
  }
  child_ = child;
  input_ = ends[1];
  if (wait_ != nullptr) {
    // Written without blocking: a full pipe is waited for as the wait says.
    ::fcntl(input_, F_SETFL, ::fcntl(input_, F_GETFL) | O_NONBLOCK);
    child_fd_ = child_descriptor(child_);
  }
  // A command that stops reading must not kill the program with SIGPIPE:
  // the write fails instead.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &previous_sigpipe_);
}

bool CommandPrinter::write_input(std::span<const std::uint8_t> bytes) {
  if (wait_ == nullptr) {
    return write_all(input_, bytes) == 0;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written =
        ::write(input_, bytes.data() + done, bytes.size() - done);
    if (written >= 0) {
      done += static_cast<std::size_t>(written);
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      wait_->wait(input_, POLLOUT, -1);
    } else if (errno != EINTR) {
      return false;
    }
  }
  wait_->ended();
  return true;
}

void CommandPrinter::close_input() {
  if (input_ >= 0) {
    ::close(input_);
    input_ = -1;
    ::sigaction(SIGPIPE, &previous_sigpipe_, nullptr);
  }
}

int CommandPrinter::wait_for_end() {
  int status = 0;
  for (;;) {
    const pid_t waited =
        ::waitpid(child_, &status, wait_ == nullptr ? 0 : WNOHANG);
    if (waited == child_) break;
    if (waited < 0 && errno != EINTR) {
      status = -1;
      break;
    }
    if (waited == 0) {
      if (child_fd_ >= 0) {
        wait_->wait(child_fd_, POLLIN, -1);
      } else {
        wait_->wait(-1, 0, kChildLookMs);
      }
    }
  }
  if (wait_ != nullptr) wait_->ended();
  if (child_fd_ >= 0) ::close(child_fd_);
  child_fd_ = -1;
  child_ = -1;
  return status;
}

bool CommandPrinter::finish() {
  close_input();
  const int status = wait_for_end();
  return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Asked to end first, as a printing program deserves; killed when it does
// not in a second. The program waits for it without its wait: the signal
// that ends the program has been taken.
void CommandPrinter::end_command() {
  close_input();
  ::kill(-child_, SIGTERM);
  int status = 0;
  for (int waited_ms = 0; waited_ms < kEndGraceMs; waited_ms += 10) {
    if (::waitpid(child_, &status, WNOHANG) != 0) {
      break;
    }
    ::poll(nullptr, 0, 10);
  }
  ::kill(-child_, SIGKILL);
  while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
  }
  if (child_fd_ >= 0) ::close(child_fd_);
  child_fd_ = -1;
  child_ = -1;
}

void CommandPrinter::send(std::span<const std::uint8_t> bytes) {
  if (child_ < 0) {
    start();
  }
  bool taken = false;
  try {
    taken = write_input(bytes);
  } catch (const TerminalSignal&) {
    end_command();
    throw;
  }
  if (!taken) {
    finish();
    device_fault("the printer command stopped reading: " + command_);
  }
}

void CommandPrinter::end_listing() {
  if (child_ < 0) {
    start();  // a listing of no bytes is still one run of the command
  }
  bool ended_well = false;
  try {
    ended_well = finish();
  } catch (const TerminalSignal&) {
    end_command();
    throw;
  }
  if (!ended_well) {
    device_fault("the printer command failed: " + command_);
  }
}

}  // namespace tallix

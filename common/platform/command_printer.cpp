#include "common/platform/command_printer.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "common/files/write_all.hpp"
#include "common/machine/error_stop.hpp"

extern char** environ;

namespace tallix {

namespace {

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

}  // namespace

CommandPrinter::~CommandPrinter() {
  if (child_ >= 0) {
    finish();
  }
}

void CommandPrinter::start() {
  int ends[2] = {-1, -1};
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    device_fault("no pipe to the printer command");
  }
  const SpawnActions actions(ends[0]);
  const char* shell = "/bin/sh";
  char* const arguments[] = {const_cast<char*>(shell), const_cast<char*>("-c"),
                             const_cast<char*>(command_.c_str()), nullptr};
  pid_t child = -1;
  const int spawned =
      ::posix_spawn(&child, shell, actions.get(), nullptr, arguments, environ);
  ::close(ends[0]);
  if (spawned != 0) {
    ::close(ends[1]);
    device_fault("cannot start the printer command: " + command_);
  }
  child_ = child;
  input_ = ends[1];
  // A command that stops reading must not kill the program with SIGPIPE:
  // the write fails instead.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &previous_sigpipe_);
}

bool CommandPrinter::finish() {
  ::close(input_);
  input_ = -1;
  ::sigaction(SIGPIPE, &previous_sigpipe_, nullptr);
  int status = 0;
  pid_t waited = -1;
  do {
    waited = ::waitpid(child_, &status, 0);
  } while (waited < 0 && errno == EINTR);
  child_ = -1;
  return waited >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void CommandPrinter::send(std::span<const std::uint8_t> bytes) {
  if (child_ < 0) {
    start();
  }
  if (write_all(input_, bytes) != 0) {
    finish();
    device_fault("the printer command stopped reading: " + command_);
  }
}

void CommandPrinter::end_listing() {
  if (child_ < 0) {
    start();  // a listing of no bytes is still one run of the command
  }
  if (!finish()) {
    device_fault("the printer command failed: " + command_);
  }
}

}  // namespace tallix

#include "platform/command_printer.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "machine/error_stop.hpp"
#include "platform/write_all.hpp"

extern char** environ;

namespace tallix {

namespace {

[[noreturn]] void device_fault(const std::string& why) {
  throw ErrorStop(StopKind::kDeviceFault, why);
}

// The printer's output would land on the program's screen; it goes to the
// null device instead, and its input is the listing.
struct Pipe {
  int read_end = -1;
  int write_end = -1;
  ~Pipe() {
    if (read_end >= 0) ::close(read_end);
    if (write_end >= 0) ::close(write_end);
  }
};

}  // namespace

void CommandPrinter::print_listing(std::span<const std::uint8_t> bytes) {
  Pipe pipe;
  int ends[2] = {-1, -1};
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    device_fault("no pipe to the printer command");
  }
  pipe.read_end = ends[0];
  pipe.write_end = ends[1];

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe.read_end, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null",
                                   O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null",
                                   O_WRONLY, 0);
  const char* shell = "/bin/sh";
  char* const arguments[] = {const_cast<char*>(shell), const_cast<char*>("-c"),
                             const_cast<char*>(command_.c_str()), nullptr};
  pid_t child = -1;
  const int spawned =
      ::posix_spawn(&child, shell, &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    device_fault("cannot start the printer command: " + command_);
  }
  ::close(pipe.read_end);
  pipe.read_end = -1;

  // A command that stops reading must not kill the program with SIGPIPE.
  struct sigaction ignore {};
  struct sigaction previous {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &previous);
  const bool written = write_all(pipe.write_end, bytes) == 0;
  ::close(pipe.write_end);
  pipe.write_end = -1;
  ::sigaction(SIGPIPE, &previous, nullptr);

  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      device_fault("lost the printer command: " + command_);
    }
  }
  if (!written || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    device_fault("the printer command failed: " + command_);
  }
}

}  // namespace tallix

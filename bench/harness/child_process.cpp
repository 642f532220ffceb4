/*
 * Starts programs without a shell and waits for them, either timing them with their output thrown
 * away or collecting what they print. Both ways fork, redirect the standard descriptors and call
 * execv, and both reap the child through wait_for before they judge its status. Signal handlers
 * only set a shared flag; the code between runs polls it and throws, so that destructors up the
 * stack still clean up.
 */
#include "harness/child_process.hpp"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace tallix::bench {

namespace {

// Reads errno on entry, so a caller that makes other calls first has to put the value back.
[[noreturn]] void fail(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// The argv array execv wants, pointing into the strings.
std::vector<char*> argv_array(const std::vector<std::string>& argv) {
  std::vector<char*> array;
  array.reserve(argv.size() + 1);
  for (const std::string& arg : argv) {
    // execv takes pointers to non-const but does not write through them. They stay valid only
    // while the strings live unchanged.
    array.push_back(const_cast<char*>(arg.c_str()));
  }
  array.push_back(nullptr);
  return array;
}

// In the child after fork: says why the program could not start on the
// stderr it has, and ends. Only calls that are safe after fork.
[[noreturn]] void exec_failed(const char* step, const char* what) {
  // Saved first, since the calls below may change errno.
  const int error = errno;
  const char* text = std::strerror(error);
  // Written straight to descriptor 2, and ended with _exit, so that the parent's buffered output
  // and exit handlers, copied by fork, do not run a second time.
  const char* parts[] = {"tallix-bench: ", step, " ", what, ": ", text, "\n"};
  for (const char* part : parts) {
    ssize_t ignored = ::write(2, part, std::strlen(part));
    (void)ignored;
  }
  ::_exit(127);
}

// A signal that is caught ends wait4 early with EINTR; trying again makes sure the child is still
// reaped.
pid_t wait_for(pid_t pid, int* status, rusage* usage) {
  for (;;) {
    const pid_t done = ::wait4(pid, status, 0, usage);
    if (done >= 0 || errno != EINTR) return done;
  }
}

// Reads until every write end of the pipe is closed. On an error other than EINTR it returns what
// came so far.
std::string read_all(int fd) {
  std::string text;
  char chunk[4096];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    text.append(chunk, static_cast<std::size_t>(got));
  }
  return text;
}

// The type a signal handler may portably write; volatile makes the checks read it afresh.
volatile std::sig_atomic_t interrupt_came = 0;

extern "C" void on_interrupt(int) { interrupt_came = 1; }

}  // namespace

void note_interrupts() {
  // No SA_RESTART among the flags, so a blocking call returns EINTR, which the loops above handle.
  struct sigaction action {};
  action.sa_handler = on_interrupt;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGHUP, &action, nullptr);
}

void stop_if_interrupted() {
  // The flag is not cleared, so later checks throw as well.
  if (interrupt_came != 0) throw std::runtime_error("interrupted");
}

void sleep_unless_interrupted(double seconds) {
  const auto until =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // Sleeps in steps of 20 ms, so an interrupt is noticed within about one step: 0.05 s takes
  // three.
  while (std::chrono::steady_clock::now() < until) {
    stop_if_interrupted();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  stop_if_interrupted();
}

// Leaves judging the status to the caller; it throws only when the run could not be made or waited
// for.
TimedRun run_timed(const TimedCommand& command) {
  // Everything the child needs is made before fork.
  std::vector<char*> argv = argv_array(command.argv);
  // Close-on-exec closes this descriptor in the new program, while the copies dup2 makes on 0, 1
  // and 2 stay open.
  const int null_fd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null_fd < 0) fail("/dev/null");
  // Opened before the child changes folder, so a relative name is resolved from the benchmark's
  // folder.
  const int error_fd = ::open(command.stderr_file.c_str(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (error_fd < 0) {
    ::close(null_fd);
    fail(command.stderr_file);
  }

  TimedRun run;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Done before the redirection, so a failure here shows on the benchmark's own stderr.
    if (::chdir(command.folder.c_str()) != 0) {
      exec_failed("cannot enter", command.folder.c_str());
    }
    ::dup2(null_fd, 0);
    ::dup2(null_fd, 1);
    ::dup2(error_fd, 2);
    ::execv(argv[0], argv.data());
    exec_failed("cannot run", argv[0]);
  }
  // Kept because the calls before the check below may change errno.
  const int fork_error = errno;
  rusage usage{};
  int status = 0;
  const pid_t done = pid > 0 ? wait_for(pid, &status, &usage) : -1;
  const auto end = std::chrono::steady_clock::now();
  ::close(null_fd);
  ::close(error_fd);
  if (pid < 0) {
    errno = fork_error;
    fail("fork");
  }
  if (done < 0) fail("wait4");
  run.wait_status = status;
  run.wall_ms = std::chrono::duration<double, std::milli>(end - start).count();
  // Linux gives ru_maxrss in KiB.
  run.peak_rss_kib = usage.ru_maxrss;
  return run;
}

bool succeeded(const TimedRun& run) {
  return WIFEXITED(run.wait_status) && WEXITSTATUS(run.wait_status) == 0;
}

std::string how_it_ended(int wait_status) {
  if (WIFEXITED(wait_status)) {
    return "exited with status " + std::to_string(WEXITSTATUS(wait_status));
  }
  if (WIFSIGNALED(wait_status)) {
    const int signal = WTERMSIG(wait_status);
    // The name comes without its prefix: signal 9 reads "was killed by signal 9 (SIGKILL)". A
    // number without a name gives null.
    const char* name = ::sigabbrev_np(signal);
    return "was killed by signal " + std::to_string(signal) +
           (name != nullptr ? std::string(" (SIG") + name + ")" : "");
  }
  return "ended with wait status " + std::to_string(wait_status);
}

void run_once_more(TimedCase& the_case, const std::string& folder,
                   const std::string& stderr_file) {
  const TimedRun timed =
      run_timed(TimedCommand{the_case.argv, folder, stderr_file});
  // Checked before the status: Ctrl-C in a terminal reaches the child too, and its death would
  // otherwise be reported as a failure of the program.
  stop_if_interrupted();
  if (!succeeded(timed)) {
    throw std::runtime_error(the_case.label + " " +
                             how_it_ended(timed.wait_status) + ": " +
                             file_text(stderr_file));
  }
  // Added only after a successful run, so both vectors stay the same length.
  the_case.wall_ms.push_back(timed.wall_ms);
  the_case.peak_rss_kib.push_back(timed.peak_rss_kib);
}

long peak_of(const TimedCase& the_case) {
  // Needs at least one finished run.
  return *std::max_element(the_case.peak_rss_kib.begin(),
                           the_case.peak_rss_kib.end());
}

std::string run_for_output(const std::vector<std::string>& argv) {
  const std::string path = find_on_path(argv.at(0));
  if (path.empty()) {
    throw std::runtime_error(argv[0] + " is not on PATH");
  }
  std::vector<std::string> args = argv;
  args[0] = path;
  std::vector<char*> array = argv_array(args);
  int out_pipe[2];
  int err_pipe[2];
  // Close-on-exec keeps the pipe ends themselves out of the helper, which gets only the copies on
  // 1 and 2.
  if (::pipe2(out_pipe, O_CLOEXEC) != 0) fail("pipe");
  if (::pipe2(err_pipe, O_CLOEXEC) != 0) {
    ::close(out_pipe[0]);
    ::close(out_pipe[1]);
    fail("pipe");
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null_fd = ::open("/dev/null", O_RDONLY);
    if (null_fd >= 0) ::dup2(null_fd, 0);
    ::dup2(out_pipe[1], 1);
    ::dup2(err_pipe[1], 2);
    ::execv(array[0], array.data());
    exec_failed("cannot run", array[0]);
  }
  // The parent then closes its write ends; otherwise the reads below would never reach the end.
  const int fork_error = errno;
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  if (pid < 0) {
    ::close(out_pipe[0]);
    ::close(err_pipe[0]);
    errno = fork_error;
    fail("fork");
  }
  // The helpers here write little: stdout to its end, then stderr.
  const std::string output = read_all(out_pipe[0]);
  const std::string errors = read_all(err_pipe[0]);
  ::close(out_pipe[0]);
  ::close(err_pipe[0]);
  int status = 0;
  rusage usage{};
  // Reaped before the status is judged, so a failing helper leaves no zombie.
  if (wait_for(pid, &status, &usage) < 0) fail("wait4");
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::string command;
    for (const std::string& arg : argv)
      command += (command.empty() ? "" : " ") + arg;
    throw std::runtime_error("`" + command + "` " + how_it_ended(status) +
                             (errors.empty() ? "" : ": " + errors));
  }
  return output;
}

std::string find_on_path(const std::string& name) {
  // A name with a slash is a path already: it is tested as it stands and PATH is not searched.
  if (name.find('/') != std::string::npos) {
    return ::access(name.c_str(), X_OK) == 0 ? name : std::string();
  }
  const char* path = std::getenv("PATH");
  std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    // By convention an empty entry means the current folder; it is skipped here.
    if (folder.empty()) continue;
    const std::string candidate = folder + "/" + name;
    struct stat status {};
    // The file type is tested because folders can have the execute bit too.
    if (::stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
  }
  return {};
}

std::string file_text(const std::string& path, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  // Made at full size for the read, then cut to the bytes that came: none if the file did not
  // open.
  std::string text(limit, '\0');
  in.read(text.data(), static_cast<std::streamsize>(limit));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

}  // namespace tallix::bench

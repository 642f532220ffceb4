/*
 * Runs a tmux client in control mode as a child process and talks to it over two pipes, one for
 * commands and one for what it prints. read_some gathers the printed bytes in pending_ and hands
 * whole lines to take_line, which adds the decoded pane output to output_; wait_for searches that
 * from the position mark() set. Callers mark before they type, or a wait could match text drawn
 * earlier. Output is read only inside mark() and wait_for().
 */
#include "harness/tmux_control.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "harness/child_process.hpp"

namespace tallix::bench {

namespace {

// Takes its reason from errno, so nothing that may change errno should run between the failed call
// and this one.
[[noreturn]] void fail(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

bool is_octal(char c) { return c >= '0' && c <= '7'; }

// The payload of an %output line: bytes below 32 and the backslash come as
// a backslash and three octal digits.
std::string unescaped(const std::string& text, std::size_t from) {
  std::string bytes;
  bytes.reserve(text.size() - from);
  for (std::size_t i = from; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 3 < text.size() && is_octal(text[i + 1]) &&
        is_octal(text[i + 2]) && is_octal(text[i + 3])) {
      // "\033" becomes 0 * 64 + 3 * 8 + 3 = 27, the escape character. A backslash without three
      // octal digits after it is copied as it stands.
      bytes.push_back(static_cast<char>((text[i + 1] - '0') * 64 +
                                        (text[i + 2] - '0') * 8 +
                                        (text[i + 3] - '0')));
      i += 3;
    } else {
      bytes.push_back(text[i]);
    }
  }
  return bytes;
}

}  // namespace

TmuxControl::TmuxControl(const std::string& socket, const std::string& session)
    : session_(session) {
  const std::string tmux = find_on_path("tmux");
  if (tmux.empty()) throw std::runtime_error("tmux is not on PATH");
  std::vector<std::string> args = {tmux, "-S",   socket, "-C", "attach-session",
                                   "-t", session};
  // These pointers reach into args, which must stay unchanged until the exec. The list is built
  // before the fork, so the child has only system calls left to make.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  int to_child[2];
  int from_child[2];
  // The originals close at the exec, while the copies dup2 makes stay open. If the client kept the
  // writing end of its own input, it would never see that input end and the destructor would wait
  // for ever.
  if (::pipe2(to_child, O_CLOEXEC) != 0) fail("pipe");
  if (::pipe2(from_child, O_CLOEXEC) != 0) {
    ::close(to_child[0]);
    ::close(to_child[1]);
    fail("pipe");
  }
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(to_child[0], 0);
    ::dup2(from_child[1], 1);
    const int null_fd = ::open("/dev/null", O_WRONLY);
    if (null_fd >= 0) ::dup2(null_fd, 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  // Saved because the close calls that follow may overwrite it.
  const int fork_error = errno;
  ::close(to_child[0]);
  ::close(from_child[1]);
  to_client_ = to_child[1];
  from_client_ = from_child[0];
  if (pid_ < 0) {
    ::close(to_client_);
    ::close(from_client_);
    errno = fork_error;
    fail("fork");
  }
}

TmuxControl::~TmuxControl() {
  // The client detaches at the end of its input.
  ::close(to_client_);
  // The wait must follow the close above, which is what makes the client end. It is repeated when
  // a signal interrupts it, so that the child is reaped.
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  ::close(from_client_);
}

TmuxControl::Clock::time_point TmuxControl::type(const std::string& text) {
  const std::string command =
      "send-keys -l -t '" + session_ + "' '" + text + "'\n";
  const Clock::time_point now = Clock::now();
  std::size_t done = 0;
  // write may accept only part of the command, so `done` counts what has gone and the rest is sent
  // again from there.
  while (done < command.size()) {
    const ssize_t wrote =
        ::write(to_client_, command.data() + done, command.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) fail("writing to the tmux control client");
    done += static_cast<std::size_t>(wrote);
  }
  return now;
}

// Takes in what is ready without waiting, then moves the start of the search past all of it.
void TmuxControl::mark() {
  read_some(0);
  from_ = output_.size();
}

TmuxControl::Clock::time_point TmuxControl::wait_for(const std::string& text) {
  const Clock::time_point give_up = Clock::now() + std::chrono::seconds(30);
  // Text split over two reads is found once the second is in.
  for (;;) {
    // Read before the search, so the time returned does not include searching the output that was
    // just added.
    const Clock::time_point now = Clock::now();
    if (output_.find(text, from_) != std::string::npos) return now;
    if (now > give_up) {
      throw std::runtime_error("\"" + text +
                               "\" did not come in the terminal's output "
                               "within 30 s");
    }
    stop_if_interrupted();
    // poll returns as soon as output arrives, so the 100 ms adds no delay to the result; it only
    // bounds how long a silent pane holds off the checks above.
    read_some(100);
  }
}

void TmuxControl::read_some(int timeout_ms) {
  pollfd ready{from_client_, POLLIN, 0};
  const int count = ::poll(&ready, 1, timeout_ms);
  if (count < 0 && errno == EINTR) return;
  if (count < 0) fail("poll");
  if (count == 0) return;
  char chunk[65536];
  const ssize_t got = ::read(from_client_, chunk, sizeof chunk);
  if (got < 0 && errno == EINTR) return;
  if (got < 0) fail("reading from the tmux control client");
  // poll also reports a closed pipe as ready. Throwing here keeps wait_for from spinning on reads
  // that give nothing.
  if (got == 0) throw std::runtime_error("the tmux control client ended");
  pending_.append(chunk, static_cast<std::size_t>(got));
  std::size_t start = 0;
  // With "a\nb\nc" pending, lines a and b are taken and "c" is left for the next read to complete.
  for (std::size_t end = pending_.find('\n'); end != std::string::npos;
       end = pending_.find('\n', start)) {
    take_line(pending_.substr(start, end - start));
    start = end + 1;
  }
  pending_.erase(0, start);
}

// "%output %<pane> <bytes>"; every other line (command replies, other
// notifications) is not the pane's output.
void TmuxControl::take_line(const std::string& line) {
  const std::string prefix = "%output %";
  if (line.compare(0, prefix.size(), prefix) != 0) return;
  // The search starts after the prefix, so in "%output %3 ab" it finds the blank behind the pane
  // number and the payload is "ab".
  const std::size_t blank = line.find(' ', prefix.size());
  if (blank == std::string::npos) return;
  output_ += unescaped(line, blank + 1);
}

}  // namespace tallix::bench

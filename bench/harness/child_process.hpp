#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tallix::bench {

// One run of a program: argv[0] is its path (never looked up), the folder
// is where it runs. Its stdout goes to /dev/null; its stderr is kept in
// `stderr_file` for the failure message.
struct TimedCommand {
  std::vector<std::string> argv;
  std::string folder;
  std::string stderr_file;
};

struct TimedRun {
  int wait_status = 0;
  double wall_ms = 0.0;   // from just before fork to the end of wait4
  long peak_rss_kib = 0;  // ru_maxrss of the child
};

TimedRun run_timed(const TimedCommand& command);

// A program measured over several runs: each run's wall time and peak.
struct TimedCase {
  std::string label;
  std::vector<std::string> argv;
  std::vector<double> wall_ms = {};
  std::vector<long> peak_rss_kib = {};
};

// One more run of `the_case` in `folder`, its stderr kept in `stderr_file`;
// a run that does not end with status 0 throws with its label, how it ended
// and its stderr.
void run_once_more(TimedCase& the_case, const std::string& folder,
                   const std::string& stderr_file);

// The largest peak of the runs so far.
long peak_of(const TimedCase& the_case);

// Whether the run ended with status 0, and if not, how it ended.
bool succeeded(const TimedRun& run);
std::string how_it_ended(int wait_status);

// Runs a helper to its end (tmux): argv[0] is looked up on PATH, no shell
// is involved. Returns its stdout; a failure to start or a non-zero exit
// throws with its stderr.
std::string run_for_output(const std::vector<std::string>& argv);

// The full path of a program found on PATH; empty when there is none.
std::string find_on_path(const std::string& name);

// Ctrl-C or a termination request: the benchmark notes it (the children
// get their own) and stops at the next check, so that it still cleans up.
void note_interrupts();
// Throws when an interrupt came.
void stop_if_interrupted();
// Sleeps, stopping early for an interrupt.
void sleep_unless_interrupted(double seconds);

// The text of a file, at most `limit` bytes of it; empty when unreadable.
std::string file_text(const std::string& path, std::size_t limit = 64 * 1024);

}  // namespace tallix::bench

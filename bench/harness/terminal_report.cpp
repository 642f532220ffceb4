#include "harness/terminal_report.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "harness/child_process.hpp"
#include "harness/tmux_pane.hpp"

namespace tallix::bench {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The terminal's output as the program wrote it, appended to a file by
// tmux; read on from where the last look stopped.
class PaneOutput {
 public:
  explicit PaneOutput(fs::path path) : path_(std::move(path)) {}

  // The offset from which the next wait looks.
  void mark() { from_ = size(); }

  // Waits until `text` is in the output after the mark; gives the time it
  // was seen. Polls often: the report takes milliseconds.
  Clock::time_point wait_for(const std::string& text) const {
    const auto give_up = Clock::now() + std::chrono::seconds(30);
    for (;;) {
      const Clock::time_point now = Clock::now();
      if (contains_after_mark(text)) return now;
      if (now > give_up) {
        throw std::runtime_error("\"" + text +
                                 "\" did not come in the terminal's output "
                                 "within 30 s");
      }
      stop_if_interrupted();
      // sleep_unless_interrupted sleeps in steps of 20 ms: far too coarse.
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }

 private:
  std::uintmax_t size() const {
    std::error_code error;
    const std::uintmax_t bytes = fs::file_size(path_, error);
    return error ? 0 : bytes;
  }

  bool contains_after_mark(const std::string& text) const {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return false;
    in.seekg(static_cast<std::streamoff>(from_));
    const std::string output((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    return output.find(text) != std::string::npos;
  }

  fs::path path_;
  std::uintmax_t from_ = 0;
};

}  // namespace

std::vector<double> measure_terminal_report(const TerminalReport& report) {
  const TmuxPane pane(report.tmux_socket, report.session_name, report.folder,
                      report.binary);
  pane.wait_for_screen("Password");
  pane.type(report.password);
  pane.wait_for_screen("** TRANSACTION **");

  const fs::path output_file = fs::path(report.folder) / "pane-output";
  pane.tmux({"pipe-pane", "-t", report.session_name,
             "exec cat >> '" + output_file.string() + "'"});
  PaneOutput output(output_file);
  const fs::path listing = fs::path(report.folder) / "LPT1.PRN";
  std::vector<double> ms;
  for (int run = 1; run <= report.runs; ++run) {
    output.mark();
    pane.type("4");
    output.wait_for("(P)rinter");
    output.mark();
    const Clock::time_point pressed = Clock::now();
    pane.type("P");
    // The menu's prompt, drawn again once the report is done.
    const Clock::time_point back = output.wait_for("Selection");
    ms.push_back(
        std::chrono::duration<double, std::milli>(back - pressed).count());
    if (run == 1 && !report.kept_listing.empty()) {
      fs::rename(listing, report.kept_listing);
    } else {
      fs::remove(listing);
    }
  }
  pane.tmux({"pipe-pane", "-t", report.session_name});
  return ms;
}

}  // namespace tallix::bench

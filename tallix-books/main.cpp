/*
 * Runs one books command and turns its result into the exit status. main packs the output sinks,
 * today's date, the UTC time and two folder openers into a world for run_books_command. The sinks
 * only note a failed write, so finish has to come after the command.
 */
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "common/files/posix_storage.hpp"
#include "common/files/system_clock.hpp"
#include "tallix-books/books_command.hpp"

namespace {

// Writes straight through to a standard stream, and remembers a failure.
class StreamSink final : public tallix::TextSink {
 public:
  explicit StreamSink(std::FILE* stream) : stream_(stream) {}
  void write(std::string_view text) override {
    if (!text.empty() &&
        std::fwrite(text.data(), 1, text.size(), stream_) != text.size()) {
      failed_ = true;
    }
  }
  // Flushes first, so buffered text is still pushed out after an earlier write has failed.
  bool finish() { return std::fflush(stream_) == 0 && !failed_; }

 private:
  std::FILE* stream_;
  bool failed_ = false;
};

// The time now, ISO 8601 in UTC: 2026-12-25T13:05:00Z.
std::string utc_now() {
  const std::time_t now =
      std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  // With argc 0 there is no program name to skip, and the range stays empty.
  const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
  StreamSink out(stdout);
  StreamSink err(stderr);
  const tallix::Date today = tallix::SystemClock().today();
  tallix::BooksCommandWorld world{
      [](const std::string& folder) -> std::unique_ptr<tallix::Storage> {
        return std::make_unique<tallix::PosixStorage>(folder);
      },
      out,
      err,
      today,
      [](const std::string& folder) -> std::unique_ptr<tallix::Storage> {
        return std::make_unique<tallix::PosixStorage>(
            folder, tallix::NameMatching::kExact);
      },
      utc_now()};
  tallix::BooksExit status = tallix::run_books_command(words, world);
  // Buffered text may fail only at this flush, so a full disk can replace even a successful
  // status.
  if (!out.finish()) {
    err.write("tallix-books: standard output could not be written\n");
    status = tallix::BooksExit::kOutputFailed;
  }
  err.finish();
  return static_cast<int>(status);
}

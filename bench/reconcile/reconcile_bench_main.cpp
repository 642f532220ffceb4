// The reconcile screen at capacity, without a terminal: 9999 transactions,
// half of them on bank account 110, none reconciled yet. Writes the books
// into the folder given, then runs the real program on them and gives, from
// the moment each key is handed over to the moment the next one is asked
// for: the list shown after the ending balance's Enter, a toggle, A, and
// the finish (its fsyncs included); then the peak memory of the process.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "books/account_record.hpp"
#include "books/index_record.hpp"
#include "books/transaction_record.hpp"
#include "common/console/console.hpp"
#include "common/devices/file_printer.hpp"
#include "common/files/posix_storage.hpp"
#include "common/files/system_clock.hpp"
#include "common/screens/program_context.hpp"
#include "reconcile/reconcile_program.hpp"

namespace {

using Clock = std::chrono::steady_clock;

std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string count_text(int n) { return padded(" " + std::to_string(n), 5); }

void write_bytes(tallix::Storage& storage, const std::string& name,
                 const std::string& text) {
  storage.replace(name,
                  std::span(reinterpret_cast<const std::uint8_t*>(text.data()),
                            text.size()));
}

// The books, and the ending balance that every side cleared makes.
std::string write_books(tallix::Storage& storage) {
  const std::vector<std::vector<std::string>> accounts = {
      {"110", "BANK", "1000"}, {"2010", "SALES", "0"}, {"3010", "RENT", "0"}};
  std::string master = count_text(3) + count_text(0) + count_text(0) +
                       count_text(0) + count_text(9999) + padded("12", 5) +
                       padded("", 5) + padded("CAPACITY BANK", 32) + "  ";
  std::string records;
  std::string index;
  for (std::size_t n = 0; n < accounts.size(); ++n) {
    records += padded(accounts[n][0], 5) + padded(accounts[n][1], 16) +
               padded(accounts[n][2], 10) + " " + padded("0", 10);
    index += padded(accounts[n][0], 5) + count_text(static_cast<int>(n) + 1);
  }
  std::string journal;
  long long cents = 100000;
  for (int i = 1; i <= 9999; ++i) {
    const int month = (i - 1) * 12 / 9999 + 1;
    const int day = (i % 28) + 1;
    char date[11];
    std::snprintf(date, sizeof date, "%02d-%02d-1986", month, day);
    const int amount = (i % 97) + 3;
    std::string plus = "3010";
    std::string minus = "2010";
    if (i % 4 == 1) {
      plus = "110";
      cents += amount * 100;
    } else if (i % 4 == 3) {
      minus = "110";
      cents -= amount * 100;
    }
    journal += padded("Row " + std::to_string(i), 20) +
               padded(" " + std::to_string(month), 3) +
               padded(std::to_string(amount) + ".00", 10) + date +
               padded(plus, 4) + padded(minus, 4);
  }
  write_bytes(storage, "TLACTPW.DAT", master);
  write_bytes(storage, "TALLIX.dat", records);
  write_bytes(storage, "TALLIX.key", index);
  write_bytes(storage, "TLtran.DAT", journal);
  return std::to_string(cents / 100) + "." +
         std::string(cents % 100 < 10 ? "0" : "") + std::to_string(cents % 100);
}

// Hands the keys over one by one and notes when each is asked for.
class TimedTerminal final : public tallix::Terminal {
 public:
  explicit TimedTerminal(std::string keys) : keys_(std::move(keys)) {}
  void present(const tallix::Screen&) override {}
  tallix::KeyResult wait_key() override {
    asked_.push_back(Clock::now());
    if (next_ == keys_.size()) throw std::runtime_error("keys ran out");
    return tallix::KeyResult(keys_[next_++]);
  }
  void beep() override {}
  void chirp() override {}
  Clock::time_point first() const { return asked_.front(); }
  // The time from handing key k (from 0) over to the next ask, in ms.
  double after_key(std::size_t k) const {
    return std::chrono::duration<double, std::milli>(asked_[k + 1] - asked_[k])
        .count();
  }

 private:
  std::string keys_;
  std::size_t next_ = 0;
  std::vector<Clock::time_point> asked_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tallix-reconcile-bench FOLDER\n");
    return 2;
  }
  tallix::PosixStorage storage(argv[1]);
  const std::string balance = write_books(storage);
  const std::string start = "110\r12-31-1986\r" + balance + "\r";
  // Toggle, toggle back, all, Enter, Y to finish, N to the report, Enter.
  const std::string keys = start + "  A\rYN\r";
  TimedTerminal terminal(keys);
  tallix::SystemClock clock;
  tallix::Console console(terminal, clock);
  tallix::FilePrinter printer(storage);
  tallix::ProgramContext context{console, storage, printer};
  const Clock::time_point began = Clock::now();
  tallix::run_reconcile(context);
  const std::size_t enter = start.size() - 1;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf(
      "books read, to the account question:   %.2f ms\n",
      std::chrono::duration<double, std::milli>(terminal.first() - began)
          .count());
  std::printf("the account's Enter, to the question: %.2f ms\n",
              terminal.after_key(3));
  std::printf("list shown after the balance's Enter: %.2f ms\n",
              terminal.after_key(enter));
  std::printf("a toggle redrawn:                     %.2f ms\n",
              terminal.after_key(enter + 1));
  std::printf("A (every side cleared):               %.2f ms\n",
              terminal.after_key(enter + 3));
  std::printf("finish (marks and statement synced):  %.2f ms\n",
              terminal.after_key(enter + 5));
  std::printf("peak memory:                          %.2f MiB\n",
              static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}

#pragma once

// Books and files for the import of tallix-books: a small chart with a bank
// account, a card, a title, a deleted account, income and expenses; the
// command run in-process on a folder of its own, where its CSV and rules
// files lie beside the books.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/files/books_lock.hpp"
#include "common/files/posix_storage.hpp"
#include "support/figures_books.hpp"
#include "tallix-books/books_command.hpp"

namespace tallix::testing {

inline FiguresBooks import_chart() {
  FiguresBooks books;
  books.accounts = {
      {"100", "BANK ACCOUNTS", "", "T"}, {"110", "CHECKING", "1000", ""},
      {"120", "SAVINGS", "", ""},        {"1010", "CARD", "", ""},
      {"2010", "SALES", "", ""},         {"3010", "RENT", "", ""},
      {"3020", "FOOD", "", ""},          {"3030", "OLD", "", "D"},
  };
  return books;
}

// A transaction as the import stores it.
inline std::string stored(const std::string& description,
                          const std::string& cycle, const std::string& amount,
                          const std::string& date, const std::string& plus,
                          const std::string& minus) {
  return transaction_record({description, cycle, amount, date, plus, minus});
}

struct ImportRun {
  TempFolder folder;
  StringSink out;
  StringSink err;
  std::string now = "2026-12-25T10:00:00Z";
  // Books with no transactions and no closed year cannot tell their year:
  // import() names it, unless a test clears these words.
  std::vector<std::string> year_words = {"--year", "2026"};
  // The clock the matching of a row is timed by; none: the real one.
  std::function<double()> seconds_now;

  explicit ImportRun(const FiguresBooks& books = import_chart()) {
    books.write_into(folder.path());
  }

  void put(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories((folder / name).parent_path());
    write_file(folder / name, bytes_of(text));
  }

  BooksExit run(const std::vector<std::string>& words) {
    out = StringSink();
    err = StringSink();
    BooksCommandWorld world{
        [this](const std::string& name) -> std::unique_ptr<Storage> {
          return std::make_unique<PosixStorage>(
              (folder.path() / name).string());
        },
        out,
        err,
        CalendarDate{2026, 12, 22},
        [this](const std::string& name) -> std::unique_ptr<Storage> {
          return std::make_unique<PosixStorage>((folder.path() / name).string(),
                                                NameMatching::kExact);
        },
        now,
        [this](const std::string& name) {
          return std::make_unique<BooksLock>((folder.path() / name).string());
        }};
    if (seconds_now) world.seconds_now = seconds_now;
    return run_books_command(words, world);
  }

  BooksExit import(const std::string& csv, const std::string& rules,
                   std::vector<std::string> more = {}) {
    put("bank.csv", csv);
    put("bank.rules", rules);
    std::vector<std::string> words = {"import", "bank.csv", "--rules",
                                      "bank.rules"};
    words.insert(words.end(), more.begin(), more.end());
    words.insert(words.end(), year_words.begin(), year_words.end());
    return run(words);
  }

  std::string file(const std::string& name) const {
    const std::vector<std::uint8_t> bytes = file_bytes(folder / name);
    return std::string(bytes.begin(), bytes.end());
  }
  // The transaction_count field of the master record, as stored.
  std::string count() const { return file("TLACTPW.DAT").substr(20, 5); }
  // Transaction records from `first` (from 1) to the count.
  std::vector<std::string> records_from(std::size_t first) const {
    const std::string journal = file("TLtran.DAT");
    const std::size_t counted = std::stoul(count());
    std::vector<std::string> records;
    for (std::size_t n = first; n <= counted && n * 51 <= journal.size(); ++n) {
      records.push_back(journal.substr((n - 1) * 51, 51));
    }
    return records;
  }
};

}  // namespace tallix::testing

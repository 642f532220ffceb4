// A record that lies across two blocks of its file (transaction 81 of
// TLtran.DAT spans byte 4096) is rewritten block by block; a reader that
// comes between the two blocks must see the record whole: as it was, or,
// once it has waited for the writer, as it is now. So too when the audit
// log holds the write back until its entry is synced.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "books/audited_storage.hpp"
#include "books/transaction_files.hpp"
#include "common/files/posix_storage.hpp"
#include "common/files/sha256.hpp"
#include "common/records/record_file.hpp"
#include "figures/model/loaded_books.hpp"
#include "support/blockwise_storage.hpp"
#include "support/figures_books.hpp"

namespace tallix::testing {
namespace {

// Whether some lock request on the file waits for another (the kernel lists
// a waiting request with "->" under the lock that holds it up).
bool a_lock_waits_on(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) return false;
  const std::string inode = ":" + std::to_string(status.st_ino) + " ";
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    if (line.find("->") != std::string::npos &&
        line.find(inode) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// What the reader saw of transaction 81: description and amount, cut.
struct Seen {
  std::string description;
  std::string amount;
  friend bool operator==(const Seen&, const Seen&) = default;
  friend void PrintTo(const Seen& seen, std::ostream* out) {
    *out << seen.description << "/" << seen.amount;
  }
};

Seen cut(const Transaction& transaction) {
  const auto first_word = [](const std::string& text) {
    return text.substr(0, text.find(' '));
  };
  return Seen{first_word(transaction.description),
              first_word(transaction.amount)};
}

TEST(TornRecords, AReaderBetweenTheBlocksOfARecordSeesItWhole) {
  if (!std::filesystem::exists("/proc/locks")) {
    GTEST_SKIP() << "no /proc/locks to see a reader wait";
  }
  for (const bool logged : {false, true}) {
    SCOPED_TRACE(logged ? "through the audit log" : "without the log");
    TempFolder folder;
    FiguresBooks books;
    books.accounts = {{"101", "CASH", "", ""}, {"2001", "SALES", "", ""}};
    TransactionValues old_entry;
    old_entry.description = "AAAA";
    old_entry.amount = "1000";
    old_entry.plus_account = "101";
    old_entry.minus_account = "2001";
    books.journal.assign(81, old_entry);
    books.write_into(folder.path());

    std::optional<Seen> seen;
    std::atomic<bool> read_done = false;
    std::thread reader;
    // The reader is another program's: storage of its own, the file opened
    // anew. It starts between the blocks; the writer goes on once the
    // reader has read, or waits to.
    const auto run_reader = [&] {
      if (reader.joinable()) return;
      reader = std::thread([&] {
        PosixStorage own(folder.path().string());
        LoadResult loaded = load_books(own);
        if (loaded.books) seen = cut(loaded.books->transactions[80]);
        read_done = true;
      });
      const auto give_up =
          std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (!read_done && !a_lock_waits_on(folder / "TLtran.DAT") &&
             std::chrono::steady_clock::now() < give_up) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    };
    PosixStorage disk(folder.path().string());
    BlockwiseStorage blockwise(disk, run_reader);
    std::optional<AuditedStorage> audited;
    if (logged) {
      audited.emplace(blockwise,
                      AuditWriter{"transactions", "me", [] { return "now"; },
                                  [](std::span<const std::uint8_t> bytes) {
                                    return sha256_hex(bytes);
                                  }});
    }
    Storage& storage = logged ? static_cast<Storage&>(*audited) : blockwise;
    {
      RecordFile journal(storage.open("TLtran.DAT", OpenOptions{}),
                         TransactionFiles::kRecordLength,
                         std::vector<int>(TransactionFiles::kWidths.begin(),
                                          TransactionFiles::kWidths.end()));
      journal.read(81);
      journal.assign(1, "BBBB");
      journal.assign(3, "2000");
      journal.write(81);
    }
    ASSERT_TRUE(reader.joinable()) << "the record was written in one piece";
    reader.join();
    ASSERT_TRUE(seen.has_value());
    // It waited for the writer, so it has the new record.
    EXPECT_EQ(*seen, (Seen{"BBBB", "2000"}));
  }
}

}  // namespace
}  // namespace tallix::testing

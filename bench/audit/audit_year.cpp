/*
 * Builds the books in two stages: the chart is written straight to the folder without
 * transactions, then the transactions are stored and partly rewritten through AuditedStorage. The
 * second stage opens the files the first one made, so the order matters.
 */
#include "audit/audit_year.hpp"

#include <algorithm>
#include <span>
#include <vector>

#include "books/audited_storage.hpp"
#include "books/journal_writer.hpp"
#include "books/transaction_files.hpp"
#include "common/files/posix_storage.hpp"
#include "common/files/sha256.hpp"
#include "common/records/master_record.hpp"
#include "generator/capacity_books.hpp"

namespace tallix::bench {

void write_audit_year(const std::string& folder) {
  CapacityBooks books = plan_capacity_books(IndexOrder::kShuffled);
  const std::vector<Transaction> year = books.transactions;
  books.transactions.clear();
  write_capacity_books(folder, books);

  PosixStorage files_folder(folder);
  AuditedStorage storage(
      files_folder,
      AuditWriter{"bench", files_folder.user_name(),
                  [] { return std::string("2026-12-31T12:00:00Z"); },
                  [](std::span<const std::uint8_t> bytes) {
                    return sha256_hex(bytes);
                  }});
  MasterFile master(storage);
  // Reads the record that supplies data_drive below, so it comes first.
  master.read_to_write();
  TransactionFiles files(storage, master.record().data_drive);
  JournalWriter writer(files, master);
  constexpr std::size_t kBatch = 50;
  // 9999 transactions make 199 full batches and a last one of 49, which std::min keeps inside
  // year.
  for (std::size_t first = 0; first < year.size(); first += kBatch) {
    const std::size_t count = std::min(kBatch, year.size() - first);
    writer.store_batch(
        std::span<const Transaction>(year.data() + first, count));
  }
  for (int k = 0; k < 2000; ++k) {
    // Takes every fifth transaction: 1, 6, 11 and so on to 9996, still within the 9999 stored.
    const int number = 1 + 5 * k;
    Transaction corrected = files.read_transaction(number);
    corrected.description = "Corrected " + std::to_string(k);
    files.rewrite_transaction(number, corrected);
  }
}

}  // namespace tallix::bench

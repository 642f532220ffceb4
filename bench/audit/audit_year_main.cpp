// Writes a capacity year with its audit log into a folder: the capacity
// chart, its 9999 transactions stored in batches of 50 as imports store
// them, then 2000 of them corrected one save each, every write through the
// audited storage as the programs make it:
//   tallix-bench-audit-year FOLDER
#include <cstdio>
#include <exception>
#include <span>
#include <string>

#include "books/audited_storage.hpp"
#include "books/journal_writer.hpp"
#include "books/transaction_files.hpp"
#include "common/files/posix_storage.hpp"
#include "common/files/sha256.hpp"
#include "common/records/master_record.hpp"
#include "generator/capacity_books.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tallix-bench-audit-year FOLDER\n");
    return 2;
  }
  try {
    tallix::bench::CapacityBooks books = tallix::bench::plan_capacity_books(
        tallix::bench::IndexOrder::kShuffled);
    const std::vector<tallix::Transaction> year = books.transactions;
    books.transactions.clear();
    tallix::bench::write_capacity_books(argv[1], books);

    tallix::PosixStorage folder(argv[1]);
    tallix::AuditedStorage storage(
        folder,
        tallix::AuditWriter{
            "bench", folder.user_name(),
            [] { return std::string("2026-12-31T12:00:00Z"); },
            [](std::span<const std::uint8_t> bytes) {
              return tallix::sha256_hex(bytes);
            },
            [] {
              return std::make_unique<tallix::HashInPartsOf<tallix::Sha256>>();
            }});
    tallix::MasterFile master(storage);
    master.read_to_write();
    tallix::TransactionFiles files(storage, master.record().data_drive);
    tallix::JournalWriter writer(files, master);
    constexpr std::size_t kBatch = 50;
    for (std::size_t first = 0; first < year.size(); first += kBatch) {
      const std::size_t count = std::min(kBatch, year.size() - first);
      writer.store_batch(
          std::span<const tallix::Transaction>(year.data() + first, count));
    }
    for (int k = 0; k < 2000; ++k) {
      const int number = 1 + 5 * k;
      tallix::Transaction corrected = files.read_transaction(number);
      corrected.description = "Corrected " + std::to_string(k);
      files.rewrite_transaction(number, corrected);
    }
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "tallix-bench-audit-year: %s\n", failure.what());
    return 1;
  }
  return 0;
}

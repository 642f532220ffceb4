// The loop that finds torn records: one process rewrites transaction 81
// (its 51 bytes lie across byte 4096 of TLtran.DAT) back and forth between
// two entries, as transaction correction does, while this one reads the
// books over and over, as tallix-books does, and counts every reading of
// the record that is neither entry whole.
//   tallix-torn-records FOLDER [WRITES]
// FOLDER must be empty or missing; it is left with the books in it. Exit
// status 0 when no reading was torn, 1 when one was.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "books/transaction_files.hpp"
#include "common/files/posix_storage.hpp"
#include "common/records/record_file.hpp"
#include "figures/model/loaded_books.hpp"

namespace {

constexpr int kRecord = 81;

std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string entry(const std::string& description, const std::string& amount) {
  return padded(description, 20) + padded(" 3", 3) + padded(amount, 10) +
         padded("03-01-1986", 10) + padded("101", 4) + padded("2001", 4);
}

void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// A master record counting 81 transactions and no account, and the journal.
void write_books(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  const std::string master = padded(" 0", 5) + padded(" 0", 5) +
                             padded(" 0", 5) + padded(" 0", 5) +
                             padded(" 81", 5) + padded("3", 5) + padded("", 5) +
                             padded("TORN RECORDS", 32) + padded("", 2);
  write_bytes(folder / "TLACTPW.DAT", master);
  std::string journal;
  for (int n = 1; n <= kRecord; ++n) journal += entry("AAAA", "1000");
  write_bytes(folder / "TLtran.DAT", journal);
}

// The writer: the record rewritten `writes` times, the two entries in turn.
int rewrite(const std::string& folder, long writes) {
  tallix::PosixStorage storage(folder);
  tallix::RecordFile journal(
      storage.open("TLtran.DAT", tallix::OpenOptions{}),
      tallix::TransactionFiles::kRecordLength,
      std::vector<int>(tallix::TransactionFiles::kWidths.begin(),
                       tallix::TransactionFiles::kWidths.end()));
  for (long n = 0; n < writes; ++n) {
    journal.read(kRecord);
    const bool second = n % 2 == 0;
    journal.assign(1, second ? "BBBB" : "AAAA");
    journal.assign(3, second ? "2000" : "1000");
    journal.write_unsynced(kRecord);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: tallix-torn-records FOLDER [WRITES]\n");
    return 2;
  }
  const std::string folder = argv[1];
  const long writes = argc == 3 ? std::stol(argv[2]) : 200000;
  write_books(folder);
  const pid_t writer = ::fork();
  if (writer < 0) return 2;
  if (writer == 0) ::_exit(rewrite(folder, writes));

  const std::string old_entry = entry("AAAA", "1000");
  const std::string new_entry = entry("BBBB", "2000");
  long reads = 0;
  long torn = 0;
  int status = 0;
  while (::waitpid(writer, &status, WNOHANG) == 0) {
    tallix::PosixStorage storage(folder);
    const tallix::LoadResult loaded = tallix::load_books(storage);
    if (!loaded.books) continue;
    const std::string record(loaded.books->transactions.record(kRecord - 1));
    ++reads;
    if (record != old_entry && record != new_entry) ++torn;
  }
  std::printf("%ld writes, %ld reads, %ld torn\n", writes, reads, torn);
  return torn == 0 ? 0 : 1;
}

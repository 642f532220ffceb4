// The audit log read entry by entry into the room of the one before: every
// field as written, none left over from the entry before, and how the log
// ends (whole, an entry cut short, bytes that are no entry) told at the
// entry where it happens.

#include "books/audit_log_reader.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/memory_storage.hpp"

namespace tallix {
namespace {

std::vector<std::uint8_t> bytes(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

// The numbers agree with each other: record 7 of 51 bytes ends at 7 * 51 = 357, the file size
// given, and "Rent" with 47 blanks is again 51 bytes.
AuditEntry transaction_entry() {
  AuditEntry entry;
  entry.kind = AuditKind::kRecord;
  entry.time = "2026-12-31T12:00:00Z";
  entry.program = "transactions";
  entry.user = "anna";
  entry.file = "B/TLtran.DAT";
  entry.record = 7;
  entry.file_size = 357;
  entry.old_bytes = bytes(std::string(51, ' '));
  entry.new_bytes = bytes("Rent" + std::string(47, ' '));
  entry.previous = std::string(64, 'a');
  return entry;
}

// A master entry with every hash, an entry with none, and a file replaced
// whole with the old file's hash alone: each read where the one before was.
std::vector<AuditEntry> three_entries() {
  AuditEntry master = transaction_entry();
  master.program = "setup";
  master.file = "TLACTPW.DAT";
  master.record = 1;
  master.file_size = 128;
  master.old_bytes = bytes(std::string(128, 'o'));
  master.new_bytes = bytes(std::string(128, 'n'));
  master.salt = std::string(32, '1');
  master.old_secret = std::string(64, '2');
  master.new_secret = std::string(64, '3');
  // Nothing of the master's salt and secrets is set here. As it is read into the same room right
  // after the master, any hash left standing there would make the comparison fail.
  AuditEntry record = transaction_entry();
  record.previous = std::string(64, 'b');
  AuditEntry whole = transaction_entry();
  whole.kind = AuditKind::kFile;
  whole.program = "import";
  whole.file = "B/TALLIX.key";
  whole.record = 0;
  // No old bytes follow an entry that had 51 of them, so a reader that kept the earlier ones would
  // be found out.
  whole.old_bytes.clear();
  whole.old_hash = std::string(64, 'f');
  whole.previous = std::string(64, 'c');
  return {master, record, whole};
}

std::vector<std::uint8_t> log_of(const std::vector<AuditEntry>& entries) {
  std::vector<std::uint8_t> log;
  // Entries lie back to back, each ending with its own line end, so the start of one is the summed
  // length of those before it.
  for (const AuditEntry& entry : entries) append_audit_entry(entry, log);
  return log;
}

struct ReadLog {
  std::vector<AuditEntry> entries;  // each with its bytes
  AuditLogReader::Ending ending = AuditLogReader::Ending::kWhole;
  std::uint64_t whole_length = 0;
};

// Reads the whole log through a single entry that is handed in again on each turn, which is what
// lets leftovers show. The storage and the open file are declared before the reader and so outlive
// it.
ReadLog read_log(const std::vector<std::uint8_t>& log) {
  testing::MemoryStorage storage;
  storage.put("AUDIT.LOG", log);
  const std::unique_ptr<StoredFile> file = storage.open(
      "AUDIT.LOG", OpenOptions{Creation::kMustExist, Access::kReadOnly});
  AuditLogReader reader(*file);
  ReadLog read;
  AuditLogReader::Read entry;
  while (reader.next_into(entry)) {
    // The bytes are fetched apart from the fields and copied into an entry of their own before the
    // next turn reads over this one.
    const AuditLogReader::Bytes found = reader.bytes_of(entry);
    AuditEntry whole = entry.entry;
    whole.old_bytes.assign(found.old_bytes.begin(), found.old_bytes.end());
    whole.new_bytes.assign(found.new_bytes.begin(), found.new_bytes.end());
    read.entries.push_back(whole);
  }
  // Asked only after the loop, when no further entry could be read: the ending then tells why it
  // stopped.
  read.ending = reader.ending();
  read.whole_length = reader.whole_length();
  return read;
}

TEST(AuditLogReader, EachEntryIsReadAsWrittenWithNothingOfTheOneBefore) {
  const std::vector<AuditEntry> written = three_entries();
  const ReadLog read = read_log(log_of(written));
  EXPECT_EQ(read.ending, AuditLogReader::Ending::kWhole);
  ASSERT_EQ(read.entries.size(), written.size());
  for (std::size_t i = 0; i < written.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read.entries[i], written[i]);
  }
}

TEST(AuditLogReader, HowTheLogEndsIsToldAtTheEntryWhereItHappens) {
  const std::vector<AuditEntry> written = three_entries();
  const std::vector<std::uint8_t> log = log_of(written);
  // These lengths are also offsets: the second entry starts at `master` and the third at `two`.
  // They are the whole lengths expected when the fault lies in the second or the third entry.
  const std::size_t two = encode_audit_entry(written[0]).size() +
                          encode_audit_entry(written[1]).size();
  const std::size_t master = encode_audit_entry(written[0]).size();
  using Ending = AuditLogReader::Ending;
  struct Case {
    const char* name;
    std::vector<std::uint8_t> log;
    std::size_t entries;
    Ending ending;
    std::uint64_t whole_length;
  };
  // A cut leaves good bytes that run out too soon, which is a torn log. Taking 20 bytes off the
  // end, for example, removes the last line end and 19 of the 51 new bytes, so two entries remain.
  const auto cut = [&](std::size_t length) {
    return std::vector<std::uint8_t>(
        log.begin(), log.begin() + static_cast<std::ptrdiff_t>(length));
  };
  // The log keeps its length here, so the fault is bytes that are present but wrong: a damaged
  // log, not a torn one. At `two - 1` it replaces the line end that closes the second entry.
  const auto put = [&](std::size_t at, const std::string& text) {
    std::vector<std::uint8_t> changed = log;
    std::copy(text.begin(), text.end(),
              changed.begin() + static_cast<std::ptrdiff_t>(at));
    return changed;
  };
  const Case cases[] = {
      {"no entry at all", {}, 0, Ending::kWhole, 0},
      {"cut inside the last header", cut(two + 100), 2, Ending::kTorn, two},
      {"cut inside the block of hashes", cut(kAuditHeaderLength + 100), 0,
       Ending::kTorn, 0},
      {"cut inside the last entry's bytes", cut(log.size() - 20), 2,
       Ending::kTorn, two},
      {"cut before the last line end", cut(log.size() - 1), 2, Ending::kTorn,
       two},
      {"a header that is none after the first entry", put(master, "TXA9"), 1,
       Ending::kDamaged, master},
      {"a hash that is no hash in the block",
       put(kAuditHeaderLength + 10, "xyz"), 0, Ending::kDamaged, 0},
      {"no line end after the second entry's bytes", put(two - 1, " "), 1,
       Ending::kDamaged, master},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ReadLog read = read_log(c.log);
    EXPECT_EQ(read.entries.size(), c.entries);
    EXPECT_EQ(read.ending, c.ending);
    EXPECT_EQ(read.whole_length, c.whole_length);
    // Entries before the fault must still be handed out complete and unchanged; the faulty one is
    // not among them.
    for (std::size_t i = 0; i < read.entries.size(); ++i) {
      EXPECT_EQ(read.entries[i], written[i]);
    }
  }
}

}  // namespace
}  // namespace tallix

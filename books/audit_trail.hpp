#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "books/audit_entry.hpp"
#include "books/audited_files.hpp"
#include "books/files_at_hand.hpp"

namespace tallix {

class Storage;

// The files of the books as the audit log leaves them, entry by entry: a
// start entry sets every file as it was found, a whole file its bytes, a
// record entry its record.
class AuditReplay {
 public:
  explicit AuditReplay(const Storage& books)
      : books_(books), followed_(books) {}

  // Who made an entry, and for the master's password what it found.
  struct Writer {
    std::string time;
    std::string program;
    std::string salt;
    std::string old_secret;  // a whole file's entry: the old file's hash
    friend bool operator==(const Writer&, const Writer&) = default;
  };
  struct File {
    std::string name;     // as the last entry named it
    bool master = false;  // the master file, its password kept as a hash
    int record_length = 0;
    std::vector<std::uint8_t> bytes;
    // The master's password as the log last gave it: salt and hash.
    std::string salt;
    std::string secret;
    // Record by record, the bytes the last record entry found there and
    // who made it (1 + its place among the writers; 0: no such entry):
    // laid out as the file is, so that a year of entries costs no more
    // memory than its files.
    std::vector<std::uint8_t> before;
    std::vector<int> before_by;
    // The last entry that replaced it whole (1 + its writer; 0: none).
    int whole_by = 0;
    // Room for the file as long as it stands in the books was taken.
    bool room_taken = false;
  };

  // What an entry found that does not follow from the entries before it.
  struct Surprise {
    bool save_missed = false;  // an earlier save never reached its record
    std::string line;
  };

  // Applies one entry, its old and new bytes given apart (as they stand in
  // the log, so that nothing is copied); a record entry whose old bytes are
  // not what the log last gave the record is a surprise.
  std::optional<Surprise> apply(const AuditEntry& entry,
                                std::span<const std::uint8_t> old_bytes,
                                std::span<const std::uint8_t> new_bytes);

  const std::map<std::string, File>& files() const { return files_; }
  // The bytes of a file, given away (the replay keeps none of them).
  std::vector<std::uint8_t> release_bytes(const std::string& key);
  const Writer& writer(int by) const {
    return writers_[static_cast<std::size_t>(by - 1)];
  }

 private:
  int writer_of(const AuditEntry& entry, const std::string& old_secret);
  void take_room(File& file);

  const Storage& books_;
  AuditedFiles followed_;
  std::map<std::string, File> files_;
  std::vector<Writer> writers_;
  // The file of the entry before.
  File* last_file_ = nullptr;
  bool last_known_ = false;
};

// One line of what the check says of the log: a problem (exit 1), or a
// note that calls nothing damaged.
struct AuditFinding {
  bool problem = false;
  std::string line;
};

// Reads the books' audit log through: its chain, its ending, and every
// file of the books against the bytes the log last gave it. No log: nothing
// to say. With `at_hand`, every file found holding exactly those bytes is
// put there, so that the books are read from the disk once.
std::vector<AuditFinding> verify_audit_log(Storage& books,
                                           const AuditDigest& digest,
                                           FilesAtHand* at_hand = nullptr);

// Writes every file the log of `books` gives into `into` (an empty folder),
// byte for byte; the master's password is taken from the live master of
// `books`. False when there is no log to read.
bool replay_audit_log(Storage& books, Storage& into);

// Bytes as a check line shows them: "Rent      " in quotes, a byte outside
// printable ASCII as \xNN.
std::string shown_bytes(const std::vector<std::uint8_t>& bytes);

}  // namespace tallix

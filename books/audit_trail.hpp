#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "books/audit_entry.hpp"
#include "books/audited_files.hpp"

namespace tallix {

class Storage;

// The files of the books as the audit log leaves them, entry by entry: a
// start entry sets every file as it was found, a whole file its bytes, a
// record entry its record.
class AuditReplay {
 public:
  explicit AuditReplay(const Storage& books) : followed_(books) {}

  // The last record entry of one record: what it found there and who wrote.
  struct LastWrite {
    std::vector<std::uint8_t> old_bytes;
    std::string time;
    std::string program;
    std::string salt;
    std::string old_secret;
    std::string new_secret;
  };
  struct File {
    std::string name;  // as the last entry named it
    int record_length = 0;
    std::vector<std::uint8_t> bytes;
    // The master's password as the log last gave it: salt and hash.
    std::string salt;
    std::string secret;
    std::map<int, LastWrite> last_writes;
    // The last entry that replaced it whole: the old file's hash and when.
    std::optional<LastWrite> last_whole;
  };

  // What an entry found that does not follow from the entries before it.
  struct Surprise {
    bool save_missed = false;  // an earlier save never reached its record
    std::string line;
  };

  // Applies one entry; a record entry whose old bytes are not what the log
  // last gave the record is a surprise.
  std::optional<Surprise> apply(const AuditEntry& entry);

  const std::map<std::string, File>& files() const { return files_; }

 private:
  AuditedFiles followed_;
  std::map<std::string, File> files_;
};

// One line of what the check says of the log: a problem (exit 1), or a
// note that calls nothing damaged.
struct AuditFinding {
  bool problem = false;
  std::string line;
};

// Reads the books' audit log through: its chain, its ending, and every
// file of the books against the bytes the log last gave it. No log: nothing
// to say.
std::vector<AuditFinding> verify_audit_log(Storage& books,
                                           const AuditDigest& digest);

// Writes every file the log of `books` gives into `into` (an empty folder),
// byte for byte; the master's password is taken from the live master of
// `books`. False when there is no log to read.
bool replay_audit_log(Storage& books, Storage& into);

// Bytes as a check line shows them: "Rent      " in quotes, a byte outside
// printable ASCII as \xNN.
std::string shown_bytes(const std::vector<std::uint8_t>& bytes);

}  // namespace tallix

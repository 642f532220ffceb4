#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "books/book_file_names.hpp"
#include "common/records/field_layout.hpp"

namespace tallix {

// The audit log, AUDIT.LOG in the books' folder: every write of a record of
// the books, appended and synced before the record itself is written. Each
// entry is a header of fixed-width text fields, then the old bytes and the
// new bytes (their lengths in the header), then a line end. Each entry
// names the hash of the one before it, so an entry taken out, changed or put
// in breaks the chain.
// (Its name, kAuditLogName, stands with the others in book_file_names.hpp.)

enum class AuditKind : char {
  kRecord = 'R',   // one record: its old bytes and its new bytes
  kFile = 'F',     // a file replaced whole: its new bytes (the old one's hash)
  kStart = 'S',    // every file of the books as found, when the log begins
  kRemoval = 'D',  // a file removed: no bytes (the removed file's hash)
};

enum class AuditField {
  kMark = 1,   // "TXA1"
  kKind,       // R, F, S or D
  kTime,       // ISO 8601 in UTC
  kProgram,    // the program that wrote
  kUser,       // the user it ran as
  kFile,       // the file, as named in the books' folder
  kRecord,     // the record number (a record entry)
  kFileSize,   // the file's length once written
  kOldLength,  // bytes of the old record (or none)
  kNewLength,  // bytes of the new record, or of the new file(s)
  kHashes,     // "H" when the hashes below follow the header, else blank
  kPrevious,   // the hash of the entry before (zeros for the first)
  kEnd,        // a line end
};
inline constexpr FieldLayout<AuditField, 13> kAuditLayout{
    {4, 1, 20, 12, 32, 32, 5, 10, 10, 10, 1, 64, 1}};
inline constexpr int kAuditHeaderLength = kAuditLayout.record_length();
static_assert(kAuditHeaderLength == 202);

// The hashes that only some entries carry (a whole file, the master's
// password), in a block after the header, so that the entry of a record is
// little longer than its two records.
enum class AuditHashField {
  kOldHash = 1,  // a whole file's: the hash of the file it replaced
  kSalt,         // the salt of the two password hashes
  kOldSecret,    // the master's password field before, as a salted hash
  kNewSecret,    // and after
};
inline constexpr FieldLayout<AuditHashField, 4> kAuditHashLayout{
    {64, 32, 64, 64}};
inline constexpr int kAuditHashesLength = kAuditHashLayout.record_length();
static_assert(kAuditHashesLength == 224);

inline constexpr std::string_view kAuditMark = "TXA1";
// No file of the books comes near this; a header that says more is damaged.
inline constexpr std::uint64_t kMostEntryBytes = 64ULL * 1024 * 1024;
// The most of a file of the books that is read: its last possible record
// (32767 records of at most 128 bytes) and its block; a longer one (or a
// device that never ends) is read only that far, as the record files do.
inline constexpr std::size_t kMostBookFileBytes = 32767UL * 128UL + 128UL;
// The hash before the first entry of a log that continues no other.
inline const std::string kNoPreviousEntry(64, '0');

// In a start entry, each file is its name and length, then its bytes.
enum class StartFileField { kName = 1, kLength };
inline constexpr FieldLayout<StartFileField, 2> kStartFileLayout{{32, 10}};
static_assert(kStartFileLayout.record_length() == 42);

struct StartFile {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

struct AuditEntry {
  AuditKind kind = AuditKind::kRecord;
  std::string time;
  std::string program;
  std::string user;
  std::string file;
  int record = 0;
  std::uint64_t file_size = 0;
  std::vector<std::uint8_t> old_bytes;
  std::vector<std::uint8_t> new_bytes;
  std::string old_hash;
  std::string salt;
  std::string old_secret;
  std::string new_secret;
  std::string previous;

  friend bool operator==(const AuditEntry&, const AuditEntry&) = default;
};

// The entry's bytes as they stand in the log.
std::vector<std::uint8_t> encode_audit_entry(const AuditEntry& entry);
// How many bytes the entry takes in the log.
std::size_t audit_entry_length(const AuditEntry& entry);
// The same, appended to `out`.
void append_audit_entry(const AuditEntry& entry,
                        std::vector<std::uint8_t>& out);
// A field of the header of the entry that begins at `entry`, set to `text`
// as the encoding puts it (cut to its width, blanks after it).
void set_audit_field(std::span<std::uint8_t> entry, AuditField field,
                     std::string_view text);

// How many bytes follow a header, as it says.
struct AuditSizes {
  bool hashes = false;  // the block of hashes follows the header
  std::uint64_t old_length = 0;
  std::uint64_t new_length = 0;
  // Where the old bytes begin, after the header and its hashes.
  std::uint64_t bytes_offset() const {
    return kAuditHeaderLength + (hashes ? kAuditHashesLength : 0);
  }
  // The whole entry's length: header, hashes, bytes, line end.
  std::uint64_t entry_length() const {
    return bytes_offset() + old_length + new_length + 1;
  }
};

// A header read back: its fields, and how many bytes follow it.
struct AuditHeader : AuditSizes {
  AuditEntry entry;  // without its bytes
};

// None when the bytes are no header of an entry.
std::optional<AuditHeader> decode_audit_header(
    std::span<const std::uint8_t> header);
// The same into an entry read before, whose texts keep their room (a log
// of many entries is read without a new text for each), and its sizes;
// false when the bytes are no header, `entry` then unspecified.
bool decode_audit_header_into(std::span<const std::uint8_t> header,
                              AuditEntry& entry, AuditSizes& sizes);
// The block of hashes into the header's entry; false when it is none.
bool decode_audit_hashes(std::span<const std::uint8_t> hashes,
                         AuditEntry& entry);
bool decode_audit_hashes(std::span<const std::uint8_t> hashes,
                         AuditHeader& header);

// The files of a start entry's new bytes, and the bytes they are from.
std::vector<std::uint8_t> encode_start_files(std::span<const StartFile> files);
// One file of a start entry's new bytes, appended to `out`.
void append_start_file(std::string_view name,
                       std::span<const std::uint8_t> bytes,
                       std::vector<std::uint8_t>& out);
// What stands before one file's bytes in a start entry: its name and length.
std::vector<std::uint8_t> start_file_head(std::string_view name,
                                          std::size_t length);
std::optional<std::vector<StartFile>> decode_start_files(
    std::span<const std::uint8_t> bytes);

// A hash of some bytes as 64 lower-case hexadecimal digits (SHA-256); the
// program hands it in, since the books' layer holds no hash of its own.
using AuditDigest =
    std::function<std::string(std::span<const std::uint8_t> bytes)>;

// The same hash of bytes given in parts: digest() is the AuditDigest of
// all of them one after the other, so that a long entry (the books as
// found) is hashed as it is written, never held whole.
class AuditHashInParts {
 public:
  virtual ~AuditHashInParts() = default;
  virtual void add(std::span<const std::uint8_t> bytes) = 0;
  virtual std::string digest() = 0;
};
using AuditHashStart = std::function<std::unique_ptr<AuditHashInParts>()>;

// The hash in parts of a hasher that has add() and hex_digest() (the
// program's SHA-256).
template <typename Hasher>
class HashInPartsOf final : public AuditHashInParts {
 public:
  void add(std::span<const std::uint8_t> bytes) override { hasher_.add(bytes); }
  std::string digest() override { return hasher_.hex_digest(); }

 private:
  Hasher hasher_;
};

// The master file's password: its place in record 1, and its salted hash.
// The log never holds it in the clear: its bytes stand there as blanks.
inline constexpr std::size_t kPasswordOffset = 30;
inline constexpr std::size_t kPasswordLength = 5;
bool is_master_file(std::string_view name);
// The password field of the bytes as a salted hash (empty when the bytes do
// not reach it), and the bytes with it blanked.
std::string password_secret(std::span<const std::uint8_t> master_bytes,
                            std::string_view salt, const AuditDigest& digest);
void blank_password(std::vector<std::uint8_t>& master_bytes);
void blank_password(std::span<std::uint8_t> master_bytes);

}  // namespace tallix

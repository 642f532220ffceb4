/*
 * Builds the history of chosen records by walking the audit log once from its start, holding the
 * last known bytes of each followed record and adding a version when they change.
 * transaction_versions and account_versions differ in the test they give VersionTrail: one picks
 * by record number, the other by the account number inside the bytes. follow sorts entries into
 * whole images and single records, and both paths end in add, which alone writes versions. The
 * log's order matters, since a version's old bytes are what the entries before it left.
 */
#include "books/audit_history.hpp"

#include <map>
#include <optional>

#include "books/account_record.hpp"
#include "books/audit_entry.hpp"
#include "books/audit_log_reader.hpp"
#include "books/audited_files.hpp"
#include "books/transaction_record.hpp"

namespace tallix {

namespace {

// The file's name without its data drive, as a key.
std::string base_key(std::string_view name) {
  // A one-character folder is dropped: "1/NAME" gives the key of "NAME", while a longer folder
  // stays part of the key.
  if (name.size() > 2 && name[1] == '/') name = name.substr(2);
  return AuditedFiles::key(name);
}

// Records count from 1: with a length of 100, record 3 is bytes 200 to 299. A record the image
// does not hold in full comes back empty, which callers take as not on file.
std::vector<std::uint8_t> record_in(const std::vector<std::uint8_t>& image,
                                    int number, int length) {
  const auto start =
      static_cast<std::size_t>(number - 1) * static_cast<std::size_t>(length);
  if (start + static_cast<std::size_t>(length) > image.size()) return {};
  const auto begin = image.begin() + static_cast<std::ptrdiff_t>(start);
  return std::vector<std::uint8_t>(begin, begin + length);
}

// True for an empty vector too, so a missing record and one of zeros count alike.
bool all_zero(const std::vector<std::uint8_t>& bytes) {
  for (const std::uint8_t byte : bytes) {
    if (byte != 0) return false;
  }
  return true;
}

using Wanted =
    std::function<bool(int record, const std::vector<std::uint8_t>& bytes)>;

// Follows the records of one file that `wanted` picks through the log,
// one version each time their bytes change.
class VersionTrail {
 public:
  VersionTrail(std::string file_key, int length, Wanted wanted)
      : file_key_(std::move(file_key)),
        length_(length),
        wanted_(std::move(wanted)) {}

  void follow(StoredFile& log) {
    AuditLogReader reader(log);
    // Headers come first, without bytes, since entries of other files are passed over. load_bytes
    // must run before the entry's old or new bytes are used below.
    while (std::optional<AuditLogReader::Read> read = reader.next(false)) {
      const AuditEntry& entry = read->entry;
      if (entry.kind == AuditKind::kStart) {
        reader.load_bytes(*read);
        start(read->entry);
      } else if (base_key(entry.file) == file_key_) {
        reader.load_bytes(*read);
        if (entry.kind == AuditKind::kFile) {
          whole(read->entry, RecordVersion::Change::kReplaced,
                read->entry.new_bytes);
        } else if (entry.kind == AuditKind::kRemoval) {
          // Every record it held is gone with it.
          whole(read->entry, RecordVersion::Change::kRemoved, {});
        } else {
          record(read->entry);
        }
      }
    }
  }

  std::vector<RecordVersion> versions() { return std::move(versions_); }

 private:
  void start(const AuditEntry& entry) {
    const std::optional<std::vector<StartFile>> files =
        decode_start_files(entry.new_bytes);
    if (!files) return;
    for (const StartFile& file : *files) {
      if (base_key(file.name) == file_key_) {
        whole(entry, RecordVersion::Change::kAsFound, file.bytes);
      }
    }
  }

  void whole(const AuditEntry& entry, RecordVersion::Change change,
             const std::vector<std::uint8_t>& image) {
    const int records =
        static_cast<int>(image.size() / static_cast<std::size_t>(length_));
    // Records the trail knows, and every record of the new file it wants.
    std::map<int, bool> touched;
    // Known records are visited even past the new image's end: with record 9 known and an image of
    // 5 records, 9 gets empty bytes and is told as removed.
    for (const auto& [number, bytes] : current_) touched[number] = true;
    for (int number = 1; number <= records; ++number) {
      if (!touched.count(number) &&
          wanted_(number, record_in(image, number, length_))) {
        touched[number] = true;
      }
    }
    for (const auto& [number, known] : touched) {
      std::vector<std::uint8_t> bytes = record_in(image, number, length_);
      if (all_zero(bytes)) bytes.clear();
      RecordVersion::Change kind = change;
      if (bytes.empty()) kind = RecordVersion::Change::kRemoved;
      add(entry, number, kind, std::move(bytes));
    }
  }

  void record(const AuditEntry& entry) {
    std::vector<std::uint8_t> bytes = entry.new_bytes;
    const bool known = current_.count(entry.record) > 0;
    // The old bytes are tested too, so that a write that takes the wanted account out of a record
    // is still told.
    if (!known && !wanted_(entry.record, bytes) &&
        !wanted_(entry.record, entry.old_bytes)) {
      return;
    }
    const bool was_on_file =
        known ? !current_[entry.record].empty() : !all_zero(entry.old_bytes);
    // The trail first meets the record here, so the entry's own old bytes serve as its past.
    // Without them add would find nothing before and call the write entered.
    if (!known && was_on_file) current_[entry.record] = entry.old_bytes;
    add(entry, entry.record,
        was_on_file ? RecordVersion::Change::kChanged
                    : RecordVersion::Change::kEntered,
        std::move(bytes));
  }

  void add(const AuditEntry& entry, int number, RecordVersion::Change change,
           std::vector<std::uint8_t> bytes) {
    std::vector<std::uint8_t>& now = current_[number];
    // Bytes left as they were give no version, nor does the removal of a record already empty.
    if (now == bytes) return;
    RecordVersion version;
    version.change = change;
    // A replaced file can bring in a record that was not there before: that one is entered, not
    // replaced.
    if (change != RecordVersion::Change::kAsFound &&
        change != RecordVersion::Change::kRemoved && now.empty()) {
      version.change = RecordVersion::Change::kEntered;
    }
    version.time = entry.time;
    version.program = entry.program;
    version.user = entry.user;
    version.record = number;
    version.old_bytes = now;
    version.new_bytes = bytes;
    now = std::move(bytes);
    versions_.push_back(std::move(version));
  }

  std::string file_key_;
  int length_;
  Wanted wanted_;
  std::map<int, std::vector<std::uint8_t>> current_;
  std::vector<RecordVersion> versions_;
};

// Cuts leading blanks and zeros and trailing blanks: " 00120 " gives "120". A text of nothing else
// gives "0", so blank and zero are the same number.
std::string digits_of(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" 0");
  if (first == std::string_view::npos) return "0";
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::vector<RecordVersion> transaction_versions(StoredFile& log, int number) {
  VersionTrail trail(AuditedFiles::key(kJournalFileName),
                     kTransactionRecordLength,
                     [number](int record, const std::vector<std::uint8_t>&) {
                       return record == number;
                     });
  trail.follow(log);
  return trail.versions();
}

std::vector<RecordVersion> account_versions(StoredFile& log,
                                            std::string_view number) {
  const std::string wanted = digits_of(number);
  // Once a record has held the account it stays followed, even after its number changes. The test
  // refers to the local text, which outlives the trail.
  VersionTrail trail(
      AuditedFiles::key(kAccountFileName), kAccountRecordLength,
      [&wanted](int, const std::vector<std::uint8_t>& bytes) {
        if (bytes.size() < static_cast<std::size_t>(kAccountRecordLength) ||
            all_zero(bytes)) {
          return false;
        }
        const std::string_view record(
            reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return digits_of(kAccountLayout.field_of(
                   record, AccountField::kNumber)) == wanted;
      });
  trail.follow(log);
  return trail.versions();
}

std::string_view change_name(RecordVersion::Change change) {
  switch (change) {
    case RecordVersion::Change::kAsFound:
      return "as found";
    case RecordVersion::Change::kEntered:
      return "entered";
    case RecordVersion::Change::kChanged:
      return "changed";
    case RecordVersion::Change::kReplaced:
      return "file replaced";
    case RecordVersion::Change::kRemoved:
      return "removed";
  }
  return "changed";
}

}  // namespace tallix

#include "books/audit_trail.hpp"

#include <algorithm>
#include <limits>
#include <memory>

#include "books/audit_log_reader.hpp"
#include "common/records/storage.hpp"

namespace tallix {

namespace {

constexpr std::size_t kAnySize = kMostBookFileBytes;

std::string record_named(const std::string& file, int record) {
  return file + " record " + std::to_string(record);
}

std::vector<std::uint8_t> record_of(const std::vector<std::uint8_t>& image,
                                    int number, int length) {
  std::vector<std::uint8_t> record(static_cast<std::size_t>(length), 0);
  const auto start =
      static_cast<std::size_t>(number - 1) * static_cast<std::size_t>(length);
  for (std::size_t i = 0; i < record.size() && start + i < image.size(); ++i) {
    record[i] = image[start + i];
  }
  return record;
}

void put_record(std::vector<std::uint8_t>& image, int number, int length,
                const std::vector<std::uint8_t>& bytes) {
  const auto start =
      static_cast<std::size_t>(number - 1) * static_cast<std::size_t>(length);
  if (image.size() < start + bytes.size()) image.resize(start + bytes.size());
  std::copy(bytes.begin(), bytes.end(),
            image.begin() + static_cast<std::ptrdiff_t>(start));
}

bool is_master(const AuditReplay::File& file) {
  return is_master_file(file.name);
}

// The master's record with its password as the log keeps it: blank.
std::vector<std::uint8_t> as_logged(const AuditReplay::File& file,
                                    std::vector<std::uint8_t> bytes) {
  if (is_master(file)) blank_password(bytes);
  return bytes;
}

struct OpenedLog {
  std::unique_ptr<StoredFile> file;
  std::optional<AuditFinding> refusal;
};

// The log, when it is there and the user's own regular file, no link.
OpenedLog open_log_to_read(Storage& books) {
  OpenedLog opened;
  const std::optional<Standing> standing = books.standing(kAuditLogName);
  if (!standing) return opened;
  const std::string name(kAuditLogName);
  if (standing->link) {
    opened.refusal =
        AuditFinding{true, name + " is a symbolic link: it is not followed"};
  } else if (standing->kind != FileKind::kRegular) {
    opened.refusal = AuditFinding{
        true, name + " is " + file_kind_name(standing->kind) + ", not a log"};
  } else if (!standing->users_own) {
    opened.refusal = AuditFinding{
        true, name + " belongs to " + standing->owner + ": it is not read"};
  } else {
    opened.file = books.open(
        kAuditLogName, OpenOptions{Creation::kMustExist, Access::kReadOnly});
  }
  return opened;
}

}  // namespace

std::string shown_bytes(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown = "\"";
  for (const std::uint8_t byte : bytes) {
    if (byte >= 32 && byte < 127 && byte != '"' && byte != '\\') {
      shown += static_cast<char>(byte);
    } else {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 15];
    }
  }
  return shown + "\"";
}

std::optional<AuditReplay::Surprise> AuditReplay::apply(
    const AuditEntry& entry) {
  if (entry.kind == AuditKind::kStart) {
    files_.clear();
    if (std::optional<std::vector<StartFile>> found =
            decode_start_files(entry.new_bytes)) {
      for (StartFile& start : *found) {
        File& file = files_[AuditedFiles::key(start.name)];
        file.name = start.name;
        file.record_length = followed_.record_length(start.name).value_or(0);
        file.bytes = std::move(start.bytes);
        if (is_master_file(start.name)) {
          file.salt = entry.salt;
          file.secret = entry.new_secret;
        }
      }
    }
    return std::nullopt;
  }
  const std::string key = AuditedFiles::key(entry.file);
  const bool known = files_.count(key) > 0;
  File& file = files_[key];
  file.name = entry.file;
  file.record_length = followed_.record_length(entry.file).value_or(0);
  LastWrite write{entry.old_bytes, entry.time,       entry.program,
                  entry.salt,      entry.old_secret, entry.new_secret};
  std::optional<Surprise> surprise;
  if (entry.kind == AuditKind::kFile) {
    file.bytes = entry.new_bytes;
    write.old_bytes.clear();
    write.old_secret = entry.old_hash;
    file.last_whole = write;
    file.last_writes.clear();
    if (is_master(file)) {
      file.salt = entry.salt;
      file.secret = entry.new_secret;
    }
    return surprise;
  }
  const int length = file.record_length > 0
                         ? file.record_length
                         : static_cast<int>(entry.new_bytes.size());
  if (known && length > 0) {
    const std::vector<std::uint8_t> expected =
        as_logged(file, record_of(file.bytes, entry.record, length));
    if (expected != entry.old_bytes) {
      const auto last = file.last_writes.find(entry.record);
      Surprise found;
      if (last != file.last_writes.end() &&
          last->second.old_bytes == entry.old_bytes) {
        found.save_missed = true;
        found.line = "The save of " + last->second.time + " by " +
                     last->second.program + " never reached " +
                     record_named(entry.file, entry.record) +
                     ": it did not happen";
      } else {
        found.line = record_named(entry.file, entry.record) +
                     " was changed by other means before " + entry.time +
                     ": the log gave " + shown_bytes(expected) +
                     ", the save found " + shown_bytes(entry.old_bytes);
      }
      surprise = found;
    }
  }
  if (length > 0) put_record(file.bytes, entry.record, length, entry.new_bytes);
  // A record that reaches past the file's end was read there as zeros: the
  // file is as long as the entry says.
  file.bytes.resize(static_cast<std::size_t>(entry.file_size), 0);
  if (is_master(file) && entry.record == 1) {
    file.salt = entry.salt;
    file.secret = entry.new_secret;
  }
  file.last_writes[entry.record] = std::move(write);
  return surprise;
}

namespace {

// The findings of one file of the books against what the log gave it.
void compare_file(Storage& books, const AuditReplay::File& file,
                  const AuditDigest& digest,
                  std::vector<AuditFinding>& findings) {
  const std::unique_ptr<WholeFile> whole =
      books.read_whole(file.name, kAnySize);
  if (whole == nullptr) {
    findings.push_back({true, file.name + " is not there: the log gave it " +
                                  std::to_string(file.bytes.size()) +
                                  " bytes"});
    return;
  }
  const std::vector<std::uint8_t> present(whole->bytes().begin(),
                                          whole->bytes().end());
  if (file.record_length == 0) {
    if (present == file.bytes) return;
    if (file.last_whole && digest(present) == file.last_whole->old_secret) {
      findings.push_back({false, "The save of " + file.last_whole->time +
                                     " by " + file.last_whole->program +
                                     " never reached " + file.name +
                                     ": it did not happen"});
    } else {
      findings.push_back(
          {true, file.name + " was changed by other means: the log gave it " +
                     std::to_string(file.bytes.size()) + " bytes (" +
                     digest(file.bytes).substr(0, 16) + "), it holds " +
                     std::to_string(present.size()) + " (" +
                     digest(present).substr(0, 16) + ")"});
    }
    return;
  }
  const int length = file.record_length;
  const std::size_t longest = std::max(present.size(), file.bytes.size());
  const int records =
      static_cast<int>((longest + static_cast<std::size_t>(length) - 1) /
                       static_cast<std::size_t>(length));
  bool any = false;
  for (int number = 1; number <= records; ++number) {
    const std::vector<std::uint8_t> logged =
        as_logged(file, record_of(file.bytes, number, length));
    const std::vector<std::uint8_t> held = record_of(present, number, length);
    const std::vector<std::uint8_t> shown = as_logged(file, held);
    const auto last = file.last_writes.find(number);
    bool same = logged == shown;
    // The password is compared by its salted hash alone.
    if (same && is_master(file) && number == 1 && !file.secret.empty()) {
      same = password_secret(held, file.salt, digest) == file.secret;
    }
    if (same) continue;
    any = true;
    const bool missed =
        last != file.last_writes.end() && last->second.old_bytes == shown &&
        (!is_master(file) || number != 1 || last->second.old_secret.empty() ||
         password_secret(held, last->second.salt, digest) ==
             last->second.old_secret);
    if (missed) {
      findings.push_back({false, "The save of " + last->second.time + " by " +
                                     last->second.program + " never reached " +
                                     record_named(file.name, number) +
                                     ": it did not happen"});
    } else if (logged == shown) {
      findings.push_back({true, record_named(file.name, number) +
                                    ": its password was changed by other "
                                    "means"});
    } else {
      findings.push_back({true, record_named(file.name, number) +
                                    " was changed by other means: the log "
                                    "last gave " +
                                    shown_bytes(logged) + ", it holds " +
                                    shown_bytes(shown)});
    }
  }
  // Records alike, lengths not: bytes added or cut beyond the last record.
  if (!any && present.size() != file.bytes.size()) {
    findings.push_back({true, file.name + " is " +
                                  std::to_string(present.size()) +
                                  " bytes long: the log gave it " +
                                  std::to_string(file.bytes.size())});
  }
}

}  // namespace

std::vector<AuditFinding> verify_audit_log(Storage& books,
                                           const AuditDigest& digest) {
  std::vector<AuditFinding> findings;
  OpenedLog log = open_log_to_read(books);
  if (log.refusal) {
    findings.push_back(*log.refusal);
    return findings;
  }
  if (log.file == nullptr) return findings;
  AuditLogReader reader(*log.file);
  AuditReplay replay(books);
  std::string previous_hash;
  int number = 0;
  while (std::optional<AuditLogReader::Read> read = reader.next()) {
    ++number;
    if (number > 1 && read->entry.previous != previous_hash) {
      findings.push_back(
          {true, "The audit log's chain is broken at entry " +
                     std::to_string(number) + " (" + read->entry.time + ", " +
                     read->entry.program + ", " + read->entry.file +
                     "): an entry before it was changed, taken out or put in"});
    }
    previous_hash = digest(read->raw);
    // The entry's bytes are in the entry now: a start entry's are all the
    // books, so they go before the replay takes its copy.
    read->raw = std::vector<std::uint8_t>();
    if (const std::optional<AuditReplay::Surprise> surprise =
            replay.apply(read->entry)) {
      findings.push_back({!surprise->save_missed, surprise->line});
    }
  }
  if (reader.ending() == AuditLogReader::Ending::kTorn) {
    findings.push_back({false,
                        "The audit log ends in an entry cut short: a save "
                        "that a stop cut off, never written to the books"});
  } else if (reader.ending() == AuditLogReader::Ending::kDamaged) {
    findings.push_back({true, "The audit log is damaged at byte " +
                                  std::to_string(reader.whole_length()) +
                                  ": what follows is no entry"});
  }
  for (const auto& [key, file] : replay.files()) {
    compare_file(books, file, digest, findings);
  }
  return findings;
}

bool replay_audit_log(Storage& books, Storage& into) {
  OpenedLog log = open_log_to_read(books);
  if (log.file == nullptr) return false;
  AuditLogReader reader(*log.file);
  AuditReplay replay(books);
  while (std::optional<AuditLogReader::Read> read = reader.next()) {
    replay.apply(read->entry);
  }
  for (const auto& [key, file] : replay.files()) {
    std::vector<std::uint8_t> bytes = file.bytes;
    if (is_master(file) && bytes.size() >= kPasswordOffset + kPasswordLength) {
      if (const std::unique_ptr<WholeFile> live =
              books.read_whole(file.name, kAnySize);
          live != nullptr &&
          live->bytes().size() >= kPasswordOffset + kPasswordLength) {
        std::copy_n(
            live->bytes().begin() +
                static_cast<std::ptrdiff_t>(kPasswordOffset),
            kPasswordLength,
            bytes.begin() + static_cast<std::ptrdiff_t>(kPasswordOffset));
      }
    }
    const std::size_t slash = file.name.rfind('/');
    if (slash != std::string::npos)
      into.make_folder(file.name.substr(0, slash));
    into.replace(file.name, bytes);
  }
  return true;
}

}  // namespace tallix

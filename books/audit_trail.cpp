/*
 * Checks the books against their audit log, or rebuilds them from it, by replaying the log into
 * images of the files in memory. verify_audit_log reads the entries in order, checks that each
 * names the hash of the one before, and hands each to AuditReplay::apply, which compares the old
 * bytes a save found with the image and then updates it. When the log is read, compare_file sets
 * each image against the file in the books. Both steps tell a save that never reached its file
 * from a change by other means, using the bytes before the last write. replay_audit_log uses the
 * same replay but writes the images to another storage.
 */
#include "books/audit_trail.hpp"

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

#include "books/audit_log_reader.hpp"
#include "books/year_end.hpp"
#include "common/records/storage.hpp"

namespace tallix {

namespace {

// The bound given to read_whole, the same one that caps the room taken for an image.
constexpr std::size_t kAnySize = kMostBookFileBytes;
// How much of a file of the books is compared at a time.
constexpr std::size_t kComparedPart = 64 * 1024;

std::string record_named(const std::string& file, int record) {
  return file + " record " + std::to_string(record);
}

using Bytes = std::span<const std::uint8_t>;

// Gives a full record, with zeros for what lies beyond the image. With a length of 100 and an
// image of 250 bytes, record 3 is bytes 200 to 249 and 50 zeros, and record 4 is all zeros.
std::vector<std::uint8_t> record_of(Bytes image, int number, int length) {
  std::vector<std::uint8_t> record(static_cast<std::size_t>(length), 0);
  const auto start =
      static_cast<std::size_t>(number - 1) * static_cast<std::size_t>(length);
  if (start < image.size()) {
    const std::size_t taken = std::min(record.size(), image.size() - start);
    std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(start), taken,
                record.begin());
  }
  return record;
}

// Whether record `number` of an image (zeros beyond its end) is `bytes`.
bool record_equals(Bytes image, int number, int length, Bytes bytes) {
  // Same rule as record_of, but without building the record: the part inside the image must match
  // and the rest of the given bytes must be zero.
  if (bytes.size() != static_cast<std::size_t>(length)) return false;
  const auto start =
      static_cast<std::size_t>(number - 1) * static_cast<std::size_t>(length);
  const std::size_t inside =
      start < image.size() ? std::min(bytes.size(), image.size() - start) : 0;
  // Held to the image's end, since a start beyond it would make an iterator out of range.
  const auto begin = image.begin() +
                     static_cast<std::ptrdiff_t>(std::min(start, image.size()));
  return std::equal(begin, begin + static_cast<std::ptrdiff_t>(inside),
                    bytes.begin()) &&
         std::all_of(bytes.begin() + static_cast<std::ptrdiff_t>(inside),
                     bytes.end(), [](std::uint8_t b) { return b == 0; });
}

bool same_bytes(Bytes a, Bytes b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// Whether record `number` of two images is alike, each read as zeros
// beyond its end.
bool slices_alike(Bytes a, Bytes b, int number, int length) {
  const auto start =
      static_cast<std::size_t>(number - 1) * static_cast<std::size_t>(length);
  const auto slice = [&](Bytes image) {
    if (start >= image.size()) return Bytes{};
    return image.subspan(start, std::min(static_cast<std::size_t>(length),
                                         image.size() - start));
  };
  const Bytes left = slice(a);
  const Bytes right = slice(b);
  // The shared part must match and the longer side's rest must be zero: slices of 50 and 100 bytes
  // are alike when the first 50 agree and the other 50 are zeros.
  const std::size_t common = std::min(left.size(), right.size());
  const auto zero = [](std::uint8_t byte) { return byte == 0; };
  return std::equal(left.begin(),
                    left.begin() + static_cast<std::ptrdiff_t>(common),
                    right.begin()) &&
         std::all_of(left.begin() + static_cast<std::ptrdiff_t>(common),
                     left.end(), zero) &&
         std::all_of(right.begin() + static_cast<std::ptrdiff_t>(common),
                     right.end(), zero);
}

// Grows the image when the record lies past its end, leaving zeros between. Record 5 of length 100
// put into 200 bytes starts at 400, so the image becomes 500 bytes and records 3 and 4 are zeros.
void put_record(std::vector<std::uint8_t>& image, int number, int length,
                Bytes bytes) {
  const auto start =
      static_cast<std::size_t>(number - 1) * static_cast<std::size_t>(length);
  if (image.size() < start + bytes.size()) image.resize(start + bytes.size());
  std::copy(bytes.begin(), bytes.end(),
            image.begin() + static_cast<std::ptrdiff_t>(start));
}

bool is_master(const AuditReplay::File& file) { return file.master; }

// The master's record with its password as the log keeps it: blank.
std::vector<std::uint8_t> as_logged(const AuditReplay::File& file,
                                    std::vector<std::uint8_t> bytes) {
  if (is_master(file)) blank_password(bytes);
  return bytes;
}

// At most one of the two is set. Neither is set when there is no log, which callers must tell
// apart from a refusal.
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
  // The link is asked about first, so that a link is refused whatever it points to.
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

// Printable ASCII stands as it is and the rest becomes hex: the bytes 65, 0 and 34 show as
// A\x00\x22 between quotes. The quote and the backslash are written in hex too, so the text can be
// read back in one way only.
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

// Moves the image out and leaves the file's entry in place with no bytes, so a second call for the
// same key gives none. An unknown key gives none as well.
std::vector<std::uint8_t> AuditReplay::release_bytes(const std::string& key) {
  const auto found = files_.find(key);
  if (found == files_.end()) return {};
  return std::exchange(found->second.bytes, {});
}

int AuditReplay::writer_of(const AuditEntry& entry,
                           const std::string& old_secret) {
  // The entries of one save share their writer.
  if (writers_.empty() || writers_.back().time != entry.time ||
      writers_.back().program != entry.program ||
      writers_.back().salt != entry.salt ||
      writers_.back().old_secret != old_secret) {
    writers_.push_back(
        Writer{entry.time, entry.program, entry.salt, old_secret});
  }
  // Numbers count from 1, so that 0 in before_by and whole_by can mean that no writer is known.
  return static_cast<int>(writers_.size());
}

// A file of the books that grows record by record over a year would be
// moved to a new place many times, each one new memory: its image and the
// bytes before take the room of the file as it stands in the books at once
// (within the bound of any file of the books).
void AuditReplay::take_room(File& file) {
  // Set before the file is looked up, so the books are asked once per image even when the file is
  // not there.
  file.room_taken = true;
  const std::optional<Standing> standing = books_.standing(file.name);
  if (!standing || standing->kind != FileKind::kRegular) return;
  const auto room = static_cast<std::size_t>(
      std::min<std::uint64_t>(standing->size, kMostBookFileBytes));
  file.bytes.reserve(room);
  file.before.reserve(room);
}

std::optional<AuditReplay::Surprise> AuditReplay::apply(const AuditEntry& entry,
                                                        Bytes old_bytes,
                                                        Bytes new_bytes) {
  // A start entry begins the replay afresh: images from earlier entries are dropped. last_file_
  // points into files_, so it must be cleared along with it, here and after a removal.
  if (entry.kind == AuditKind::kStart) {
    files_.clear();
    last_file_ = nullptr;
    if (std::optional<std::vector<StartFile>> found =
            decode_start_files(new_bytes)) {
      for (StartFile& start : *found) {
        File& file = files_[AuditedFiles::key(start.name)];
        file.name = start.name;
        file.master = is_master_file(start.name);
        // A length of 0 marks a file that is not followed record by record. compare_file then
        // judges it whole.
        file.record_length = followed_.record_length(start.name).value_or(0);
        file.bytes = std::move(start.bytes);
        if (file.master) {
          file.salt = entry.salt;
          file.secret = entry.new_secret;
        }
      }
    }
    return std::nullopt;
  }
  // A file removed is no longer one the log gives bytes.
  if (entry.kind == AuditKind::kRemoval) {
    files_.erase(AuditedFiles::key(entry.file));
    last_file_ = nullptr;
    return std::nullopt;
  }
  // The entries of a batch name one file after another: it is looked up
  // once.
  if (last_file_ == nullptr || last_file_->name != entry.file) {
    const std::string key = AuditedFiles::key(entry.file);
    // Must be asked before the next line, which creates the image when there is none. A file the
    // log has not named before has nothing to compare the old bytes with, so its first entry
    // raises no surprise.
    last_known_ = files_.count(key) > 0;
    last_file_ = &files_[key];
    last_file_->name = entry.file;
    last_file_->master = is_master_file(entry.file);
    last_file_->record_length = followed_.record_length(entry.file).value_or(0);
  } else {
    last_known_ = true;
  }
  const bool known = last_known_;
  File& file = *last_file_;
  std::optional<Surprise> surprise;
  if (entry.kind == AuditKind::kFile) {
    file.bytes.assign(new_bytes.begin(), new_bytes.end());
    // For a whole file the writer's old_secret holds the hash of the file before the save, not
    // that of a password. compare_file relies on this to see that a replacement never happened.
    file.whole_by = writer_of(entry, entry.old_hash);
    // The bytes before belong to the image just replaced. If they were kept, a later mismatch
    // could be blamed on a save that the replacement has overtaken.
    file.before.clear();
    file.before_by.clear();
    if (is_master(file)) {
      file.salt = entry.salt;
      file.secret = entry.new_secret;
    }
    return surprise;
  }
  // Without a fixed length the entry's own bytes set it. An entry with no bytes or a record number
  // below 1 then leaves the image as it is.
  const int length = file.record_length > 0
                         ? file.record_length
                         : static_cast<int>(new_bytes.size());
  if (length <= 0 || entry.record < 1) return surprise;
  if (!file.room_taken && file.record_length > 0) take_room(file);
  const auto index = static_cast<std::size_t>(entry.record - 1);
  // The quick test compares raw bytes and settles most records without a copy. The master skips
  // it, since its image may differ from the log in the password alone, and is compared with the
  // password blanked.
  if (known && (is_master(file) ||
                !record_equals(file.bytes, entry.record, length, old_bytes))) {
    const std::vector<std::uint8_t> expected =
        as_logged(file, record_of(file.bytes, entry.record, length));
    if (!same_bytes(expected, old_bytes)) {
      Surprise found;
      // The image holds what the last save should have written, and before holds what that save
      // found. Say the log takes record 7 from A to B, and the next entry for it found A again:
      // the image says B, before says A, so the save of B never reached the file. Bytes that are
      // neither are a change by other means.
      const int by = index < file.before_by.size() ? file.before_by[index] : 0;
      if (by > 0 &&
          record_equals(file.before, entry.record, length, old_bytes)) {
        found.save_missed = true;
        found.line = "The save of " + writer(by).time + " by " +
                     writer(by).program + " never reached " +
                     record_named(entry.file, entry.record) +
                     ": it did not happen";
      } else {
        found.line = record_named(entry.file, entry.record) +
                     " was changed by other means before " + entry.time +
                     ": the log gave " + shown_bytes(expected) +
                     ", the save found " +
                     shown_bytes(std::vector<std::uint8_t>(old_bytes.begin(),
                                                           old_bytes.end()));
      }
      surprise = found;
    }
  }
  // The check above has to come first: the image and the bytes before are both overwritten from
  // here on.
  put_record(file.bytes, entry.record, length, new_bytes);
  // A record that reaches past the file's end was read there as zeros: the
  // file is as long as the entry says.
  file.bytes.resize(static_cast<std::size_t>(entry.file_size), 0);
  // The password is in record 1 of the master, so only a write of that record brings a new salt
  // and hash.
  if (is_master(file) && entry.record == 1) {
    file.salt = entry.salt;
    file.secret = entry.new_secret;
  }
  put_record(file.before, entry.record, length, old_bytes);
  // One place per record, with record 1 at index 0. The places skipped when it grows get 0, no
  // writer.
  if (file.before_by.size() <= index) file.before_by.resize(index + 1, 0);
  file.before_by[index] = writer_of(entry, entry.old_secret);
  return surprise;
}

namespace {

// The findings of one file of the books against what the log gave it.
// Whether the file is a regular one, no link, that holds `bytes` exactly:
// read in parts into one buffer for every file, so that books that agree
// with their log cost no copy of a file.
bool holds_exactly(Storage& books, const std::string& name, Bytes bytes,
                   std::vector<std::uint8_t>& buffer) {
  const std::optional<Standing> standing = books.standing(name);
  if (!standing || standing->link || standing->kind != FileKind::kRegular) {
    return false;
  }
  const std::unique_ptr<StoredFile> stored =
      books.open(name, OpenOptions{Creation::kMustExist, Access::kReadOnly});
  if (stored == nullptr) return false;
  // A read shorter than the buffer marks the file's end, so the buffer must not be empty. With
  // 65536 bytes in both, a file of exactly 65536 fills the first read, and the second gives 0 and
  // ends the loop with the lengths compared.
  std::uint64_t at = 0;
  while (true) {
    const std::size_t got = stored->read_at(at, buffer);
    // The length is tested first, which keeps the comparison that follows inside the logged bytes.
    if (at + got > bytes.size() ||
        !std::equal(buffer.begin(),
                    buffer.begin() + static_cast<std::ptrdiff_t>(got),
                    bytes.begin() + static_cast<std::ptrdiff_t>(at))) {
      return false;
    }
    at += got;
    if (got < buffer.size()) return at == bytes.size();
  }
}

// True when the file holds exactly what the log gave it.
bool compare_file(Storage& books, const AuditReplay& replay,
                  const AuditReplay::File& file, const AuditDigest& digest,
                  std::vector<AuditFinding>& findings,
                  std::vector<std::uint8_t>& buffer) {
  // The master's password is compared by its hash: it is read whole.
  if (!is_master(file) && holds_exactly(books, file.name, file.bytes, buffer)) {
    return true;
  }
  const std::unique_ptr<WholeFile> whole =
      books.read_whole(file.name, kAnySize);
  if (whole == nullptr) {
    findings.push_back({true, file.name + " is not there: the log gave it " +
                                  std::to_string(file.bytes.size()) +
                                  " bytes"});
    return false;
  }
  const std::span<const std::uint8_t> present = whole->bytes();
  const bool alike = std::equal(present.begin(), present.end(),
                                file.bytes.begin(), file.bytes.end());
  // The bytes agree although holds_exactly said no. There is nothing to report, but false keeps
  // the caller from handing the image on.
  if (alike && !is_master(file)) return false;
  if (file.record_length == 0) {
    if (alike) return false;
    const AuditReplay::Writer* last =
        file.whole_by > 0 ? &replay.writer(file.whole_by) : nullptr;
    // old_secret is here the hash of the file before its last replacement. If the books still hold
    // that content, the replacement did not happen.
    if (last != nullptr && digest(present) == last->old_secret) {
      findings.push_back({false, "The save of " + last->time + " by " +
                                     last->program + " never reached " +
                                     file.name + ": it did not happen"});
    } else {
      findings.push_back(
          {true, file.name + " was changed by other means: the log gave it " +
                     std::to_string(file.bytes.size()) + " bytes (" +
                     digest(file.bytes).substr(0, 16) + "), it holds " +
                     std::to_string(present.size()) + " (" +
                     digest(present).substr(0, 16) + ")"});
    }
    return false;
  }
  // The count is rounded up over the longer of the two, so a last record cut short is compared as
  // well: with a length of 100, 250 bytes make (250 + 99) / 100 = 3 records.
  const int length = file.record_length;
  const std::size_t longest = std::max(present.size(), file.bytes.size());
  const int records =
      static_cast<int>((longest + static_cast<std::size_t>(length) - 1) /
                       static_cast<std::size_t>(length));
  bool any = false;
  for (int number = 1; number <= records; ++number) {
    // Records alike byte for byte are passed over where they stand.
    if (!is_master(file) && slices_alike(file.bytes, present, number, length)) {
      continue;
    }
    const std::vector<std::uint8_t> logged =
        as_logged(file, record_of(file.bytes, number, length));
    const std::vector<std::uint8_t> held = record_of(present, number, length);
    // Findings print this blanked copy. The record as held, password included, goes only into the
    // hash.
    const std::vector<std::uint8_t> shown = as_logged(file, held);
    bool same = logged == shown;
    // The password is compared by its salted hash alone.
    if (same && is_master(file) && number == 1 && !file.secret.empty()) {
      same = password_secret(held, file.salt, digest) == file.secret;
    }
    if (same) continue;
    any = true;
    const auto index = static_cast<std::size_t>(number - 1);
    // The same reasoning as in apply, now for the last save of the record: the books still hold
    // what that save found. For the master's record 1 the old password must match too, when the
    // writer has a hash for it, or a changed password would pass as a missed save.
    const int by = index < file.before_by.size() ? file.before_by[index] : 0;
    const bool missed =
        by > 0 && record_of(file.before, number, length) == shown &&
        (!is_master(file) || number != 1 ||
         replay.writer(by).old_secret.empty() ||
         password_secret(held, replay.writer(by).salt, digest) ==
             replay.writer(by).old_secret);
    if (missed) {
      findings.push_back(
          {false, "The save of " + replay.writer(by).time + " by " +
                      replay.writer(by).program + " never reached " +
                      record_named(file.name, number) + ": it did not happen"});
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
  // Reached by a master that agrees as well, so its image is not handed on.
  return false;
}

// The hash of the last whole entry of a log of the user's own, no link;
// none when there is no such log or it holds no entry.
std::optional<std::string> last_entry_hash(Storage& books,
                                           const std::string& name,
                                           const AuditDigest& digest) {
  const std::optional<Standing> standing = books.standing(name);
  if (!standing || standing->link || standing->kind != FileKind::kRegular ||
      !standing->users_own) {
    return std::nullopt;
  }
  const std::unique_ptr<StoredFile> log =
      books.open(name, OpenOptions{Creation::kMustExist, Access::kReadOnly});
  if (log == nullptr) return std::nullopt;
  AuditLogReader reader(*log);
  AuditLogReader::Read read;
  // next_into leaves its entry unspecified when it returns false, so the last good one is kept
  // apart.
  std::optional<AuditLogReader::Read> last;
  while (reader.next_into(read)) last = read;
  if (!last) return std::nullopt;
  // Spans from the reader last only until its next read, so the entry's bytes are read again here
  // by the offset kept with it.
  return digest(reader.bytes_of(*last).raw);
}

// A year's log begins where the closed year's ended: its first entry names
// the hash of the last entry of the newest closed year's log, when that
// year is there with one.
std::optional<AuditFinding> closed_year_chain(Storage& books,
                                              const std::string& first_previous,
                                              const AuditDigest& digest) {
  const std::optional<int> year = newest_closed_year(books);
  if (!year) return std::nullopt;
  const std::string name =
      closed_year_folder(*year) + "/" + std::string(kAuditLogName);
  const std::optional<std::string> last = last_entry_hash(books, name, digest);
  // With no log or no entry in the closed year there is nothing to follow on from, and that is no
  // finding.
  if (!last || *last == first_previous) return std::nullopt;
  return AuditFinding{
      true, "The audit log does not continue " + name +
                ": its first entry follows " + first_previous.substr(0, 16) +
                ", the closed year's last entry is " + last->substr(0, 16)};
}

}  // namespace

std::vector<AuditFinding> verify_audit_log(Storage& books,
                                           const AuditDigest& digest,
                                           FilesAtHand* at_hand) {
  std::vector<AuditFinding> findings;
  OpenedLog log = open_log_to_read(books);
  // A refused log is the only finding: with no log read there are no images to compare the files
  // with.
  if (log.refusal) {
    findings.push_back(*log.refusal);
    return findings;
  }
  if (log.file == nullptr) return findings;
  AuditLogReader reader(*log.file);
  AuditReplay replay(books);
  std::string previous_hash;
  std::string first_previous;
  int number = 0;
  // Each entry is hashed and replayed where the reader holds it, with no
  // copy of its bytes, and its header read into the one before's room.
  AuditLogReader::Read entry_read;
  while (reader.next_into(entry_read)) {
    const AuditLogReader::Read* const read = &entry_read;
    // These spans are good until the reader's next read, so the hash and the replay must both be
    // done with them within this turn of the loop.
    const AuditLogReader::Bytes bytes = reader.bytes_of(*read);
    ++number;
    // The first entry has none before it in this log. The hash it names is kept for
    // closed_year_chain.
    if (number == 1) first_previous = read->entry.previous;
    if (number > 1 && read->entry.previous != previous_hash) {
      findings.push_back(
          {true, "The audit log's chain is broken at entry " +
                     std::to_string(number) + " (" + read->entry.time + ", " +
                     read->entry.program + ", " + read->entry.file +
                     "): an entry before it was changed, taken out or put in"});
    }
    // Taken from the entry as it stands, even after a break, so one change is told once: if entry
    // 5 was altered, entry 6 is reported and entry 7 is checked against 6 alone.
    previous_hash = digest(bytes.raw);
    if (const std::optional<AuditReplay::Surprise> surprise =
            replay.apply(read->entry, bytes.old_bytes, bytes.new_bytes)) {
      // The flag is false for a save that did not happen and true for a change by other means, as
      // in the other findings.
      findings.push_back({!surprise->save_missed, surprise->line});
    }
  }
  // The entries before the end have been replayed either way, and the files are still compared
  // with what those gave.
  if (reader.ending() == AuditLogReader::Ending::kTorn) {
    findings.push_back({false,
                        "The audit log ends in an entry cut short: a save "
                        "that a stop cut off, never written to the books"});
  } else if (reader.ending() == AuditLogReader::Ending::kDamaged) {
    findings.push_back({true, "The audit log is damaged at byte " +
                                  std::to_string(reader.whole_length()) +
                                  ": what follows is no entry"});
  }
  if (number > 0) {
    if (std::optional<AuditFinding> chain =
            closed_year_chain(books, first_previous, digest)) {
      findings.push_back(*chain);
    }
  }
  std::vector<std::uint8_t> buffer(kComparedPart);
  for (const auto& [key, file] : replay.files()) {
    // Only an exact match is handed on. Its bytes are moved, not copied, and the file's entry
    // stays in the replay, so the loop can go on.
    if (compare_file(books, replay, file, digest, findings, buffer) &&
        at_hand != nullptr) {
      (*at_hand)[file.name] = replay.release_bytes(key);
    }
  }
  return findings;
}

// False when there is no log to read or it was refused. What apply reports is dropped, since the
// aim is the files as the log gives them and not a check of the books.
bool replay_audit_log(Storage& books, Storage& into) {
  OpenedLog log = open_log_to_read(books);
  if (log.file == nullptr) return false;
  AuditLogReader reader(*log.file);
  AuditReplay replay(books);
  while (std::optional<AuditLogReader::Read> read = reader.next(false)) {
    const AuditLogReader::Bytes bytes = reader.bytes_of(*read);
    replay.apply(read->entry, bytes.old_bytes, bytes.new_bytes);
  }
  for (const auto& [key, file] : replay.files()) {
    std::vector<std::uint8_t> bytes = file.bytes;
    // The log keeps the password blank, so a master written from it alone would have none. The
    // bytes are taken from the file in the books, and only when both are long enough to hold them;
    // otherwise the image is written as it is.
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
    // The folder is made before the file is put in it: "1/NAME" needs "1". A name with no slash
    // needs none.
    const std::size_t slash = file.name.rfind('/');
    if (slash != std::string::npos)
      into.make_folder(file.name.substr(0, slash));
    into.replace(file.name, bytes);
  }
  return true;
}

}  // namespace tallix

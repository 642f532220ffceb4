#include "books/audited_storage.hpp"

#include <algorithm>
#include <limits>

#include "books/audit_log_reader.hpp"
#include "books/file_image.hpp"
#include "books/year_end.hpp"
#include "common/machine/error_stop.hpp"
#include "common/records/master_record.hpp"

namespace tallix {

namespace {

constexpr std::size_t kAnySize = kMostBookFileBytes;
// A held write that names no file of its own (a file's bytes, its sync).
constexpr int kNoName = -1;

bool same_name(const std::string& a, const std::string& b) {
  return AuditedFiles::key(a) == AuditedFiles::key(b);
}

bool is_log(const std::string& name) { return same_name(name, kAuditLogName); }

// The bytes of record `number` of an image, zeros beyond its end.
std::vector<std::uint8_t> record_of(const FileImage& image, int number,
                                    int length) {
  std::vector<std::uint8_t> record(static_cast<std::size_t>(length), 0);
  const auto start =
      static_cast<std::size_t>(number - 1) * static_cast<std::size_t>(length);
  image.read(start, record);
  return record;
}

}  // namespace

// A write held back until its entry is in the log: a file's bytes, its
// sync, or a whole file put in place. A batch holds one for each record, so
// it is kept small: its names are numbers in the list of the held names.
struct AuditedStorage::HeldWrite {
  enum class Kind : std::uint8_t { kWrite, kSync, kReplace, kRename, kRemove };
  Kind kind = Kind::kWrite;
  int name = kNoName;
  int to = kNoName;
  std::shared_ptr<StoredFile> file;
  std::uint64_t offset = 0;
  // Where the bytes to write stand: in the held entries (a record's write
  // whose bytes are its entry's new bytes, instead of a copy of them), or
  // among the held bytes.
  bool in_entry = false;
  // Whether the writer held its range to write it: the range is held again
  // while the write is made, so that a reader waits for it as it would
  // without the log.
  bool held_to_write = false;
  BytesInParts::Place at;
  std::size_t length = 0;
};

// A followed file: its writes go to the log first. It keeps the file's
// bytes as its writes leave them, held back or made, so that its reads
// see them and each entry has the bytes the record had before. A hold to
// write is not taken while the write is only held back (the file does not
// change then): it is noted, and the held write takes it when it is made.
class AuditedStorage::AuditedFile final : public StoredFile {
 public:
  AuditedFile(AuditedStorage& owner, std::string name,
              std::unique_ptr<StoredFile> file)
      : owner_(owner), name_(std::move(name)), file_(std::move(file)) {}
  ~AuditedFile() override { owner_.forget(*this); }
  AuditedFile(const AuditedFile&) = delete;
  AuditedFile& operator=(const AuditedFile&) = delete;

  std::size_t read_at(std::uint64_t offset,
                      std::span<std::uint8_t> out) override {
    if (!image_) return file_->read_at(offset, out);
    if (offset >= image_->size()) return 0;
    return image_->read(static_cast<std::size_t>(offset), out);
  }
  void write_at(std::uint64_t offset,
                std::span<const std::uint8_t> bytes) override {
    owner_.hold_write(name_, *this, offset, bytes);
  }
  void sync() override { owner_.hold_sync(*this); }
  void hold(std::uint64_t offset, std::uint64_t length, Holding use) override {
    if (use == Holding::kToWrite) {
      writing_.push_back(Range{offset, length});
      return;
    }
    file_->hold(offset, length, use);
  }
  void release(std::uint64_t offset, std::uint64_t length) override {
    const auto noted =
        std::find(writing_.begin(), writing_.end(), Range{offset, length});
    if (noted != writing_.end()) {
      writing_.erase(noted);
      return;
    }
    file_->release(offset, length);
  }
  // Whether the writer holds a range of the file to write it.
  bool writing() const { return !writing_.empty(); }

  FileImage& image() {
    if (!image_) {
      FileImage bytes;
      read_in_parts(*file_, kMostBookFileBytes,
                    [&bytes](std::size_t, std::span<const std::uint8_t> part) {
                      bytes.append(part);
                    });
      image_ = std::move(bytes);
    }
    return *image_;
  }
  // Writes that were dropped leave the image behind the disk's bytes.
  void forget_image() { image_.reset(); }
  const std::shared_ptr<StoredFile>& file() const { return file_; }
  const std::string& name() const { return name_; }

 private:
  struct Range {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    friend bool operator==(const Range&, const Range&) = default;
  };

  AuditedStorage& owner_;
  std::string name_;
  std::shared_ptr<StoredFile> file_;
  std::optional<FileImage> image_;
  // The ranges held to write, noted and not yet taken.
  std::vector<Range> writing_;
};

namespace {

// How the log stands; an error stop naming it when it is a link, no regular
// file or another user's, which is never used.
std::optional<Standing> refuse_a_log_not_ours(const Storage& books) {
  const std::optional<Standing> standing = books.standing(kAuditLogName);
  if (standing) {
    const std::string name(kAuditLogName);
    if (standing->link) {
      throw ErrorStop(StopKind::kWriteProtect,
                      name + " is a symbolic link: it is not followed");
    }
    if (standing->kind != FileKind::kRegular) {
      throw ErrorStop(
          StopKind::kWriteProtect,
          name + " is " + file_kind_name(standing->kind) + ", not a log");
    }
    if (!standing->users_own) {
      throw ErrorStop(
          StopKind::kWriteProtect,
          name + " belongs to " + standing->owner + ": it is not used");
    }
  }
  return standing;
}

}  // namespace

AuditedStorage::AuditedStorage(Storage& books, AuditWriter writer)
    : books_(books), writer_(std::move(writer)), followed_(books) {
  // A log that is no file of the user's stops the writer before it writes
  // anything, not at its first save.
  refuse_a_log_not_ours(books_);
}

// Writes still held back belong to a save that never ended: they are not
// made.
AuditedStorage::~AuditedStorage() = default;

std::unique_ptr<StoredFile> AuditedStorage::open(const std::string& name,
                                                 const OpenOptions& options) {
  std::unique_ptr<StoredFile> file = books_.open(name, options);
  if (file == nullptr || options.access == Access::kReadOnly ||
      !followed_.record_length(name)) {
    return file;
  }
  auto audited = std::make_unique<AuditedFile>(*this, name, std::move(file));
  open_files_.push_back(audited.get());
  return audited;
}

void AuditedStorage::forget(AuditedFile& file) {
  open_files_.erase(std::remove(open_files_.begin(), open_files_.end(), &file),
                    open_files_.end());
}

void AuditedStorage::hold_write(const std::string& name, AuditedFile& file,
                                std::uint64_t offset,
                                std::span<const std::uint8_t> bytes) {
  FileImage& image = file.image();
  const int length = followed_.record_length(name).value_or(0);
  const std::uint64_t end = offset + bytes.size();
  const auto apply = [&] {
    if (image.size() < end) image.resize(static_cast<std::size_t>(end));
    image.write(static_cast<std::size_t>(offset), bytes);
  };
  std::optional<HeldAuditEntries::Place> write_logged;
  if (length == 0) {
    AuditEntry entry = entry_of(AuditKind::kFile, name);
    entry.old_hash = writer_.digest(image.whole());
    apply();
    entry.new_bytes = image.whole();
    entry.file_size = image.size();
    conceal_password(entry);
    hold_entry(entry);
  } else if (!bytes.empty()) {
    const auto record_length = static_cast<std::uint64_t>(length);
    const int first = static_cast<int>(offset / record_length) + 1;
    const int last = static_cast<int>((end - 1) / record_length) + 1;
    const std::size_t size_before = image.size();
    std::vector<std::vector<std::uint8_t>> before;
    for (int number = first; number <= last; ++number) {
      before.push_back(record_of(image, number, length));
    }
    apply();
    bool logged = false;
    std::optional<HeldAuditEntries::Place> logged_at;
    for (int number = first; number <= last; ++number) {
      std::vector<std::uint8_t> after = record_of(image, number, length);
      std::vector<std::uint8_t>& old =
          before[static_cast<std::size_t>(number - first)];
      // A write that only lengthens the file is logged by its last record,
      // so that a replay gives the file its length.
      const bool lengthens =
          number == last && !logged && image.size() > size_before;
      if (old == after && !lengthens) continue;
      AuditEntry entry = entry_of(AuditKind::kRecord, name);
      entry.record = number;
      entry.file_size = image.size();
      entry.old_bytes = std::move(old);
      entry.new_bytes = std::move(after);
      conceal_password(entry);
      const HeldAuditEntries::Held held = hold_entry(entry);
      logged = true;
      // The new bytes stand last, before the line end.
      logged_at = HeldAuditEntries::Place{
          held.begin.part,
          held.begin.at + held.length - 1 - entry.new_bytes.size()};
    }
    // One whole record whose entry holds its bytes as written.
    if (first != last || offset % record_length != 0 ||
        bytes.size() != record_length || is_master_file(name)) {
      logged_at.reset();
    }
    write_logged = logged_at;
  }
  if (!write_logged && lengthens_last_write(file, offset, bytes)) return;
  HeldWrite write;
  write.kind = HeldWrite::Kind::kWrite;
  write.file = file.file();
  write.name = held_name(name);
  write.offset = offset;
  write.in_entry = write_logged.has_value();
  write.held_to_write = file.writing();
  write.at = write_logged ? *write_logged : held_bytes_.add(bytes);
  write.length = bytes.size();
  held_.push_back(std::move(write));
}

// A write that follows on from the held write before it, to the same file
// with nothing between them (a batch of records, each written in its
// blocks, which overlap), is held as part of it: the file gets the same
// bytes between the same syncs, and the batch holds its range once rather
// than each block again with each record in it.
bool AuditedStorage::lengthens_last_write(AuditedFile& file,
                                          std::uint64_t offset,
                                          std::span<const std::uint8_t> bytes) {
  if (held_.empty()) return false;
  HeldWrite& last = held_.back();
  if (last.kind != HeldWrite::Kind::kWrite || last.in_entry ||
      last.file != file.file() || last.held_to_write != file.writing()) {
    return false;
  }
  const std::uint64_t last_end = last.offset + last.length;
  if (offset < last.offset || offset > last_end) return false;
  const std::uint64_t end = std::max(last_end, offset + bytes.size());
  const auto length = static_cast<std::size_t>(end - last.offset);
  last.at = held_bytes_.lengthen(last.at, last.length, length);
  last.length = length;
  const std::span<std::uint8_t> run = held_bytes_.bytes(last.at, length);
  std::copy(bytes.begin(), bytes.end(),
            run.begin() + static_cast<std::ptrdiff_t>(offset - last.offset));
  return true;
}

void AuditedStorage::hold_sync(AuditedFile& file) {
  HeldWrite sync;
  sync.kind = HeldWrite::Kind::kSync;
  sync.file = file.file();
  held_.push_back(std::move(sync));
  if (save_depth_ == 0) write_held();
}

void AuditedStorage::begin_save() { ++save_depth_; }

void AuditedStorage::end_save() {
  if (save_depth_ > 0) --save_depth_;
  if (save_depth_ == 0) write_held();
}

void AuditedStorage::abandon_save() {
  if (save_depth_ > 0) --save_depth_;
  entries_.clear();
  held_.clear();
  held_bytes_.clear();
  held_names_.clear();
  for (AuditedFile* file : open_files_) file->forget_image();
}

bool AuditedStorage::holds(const std::string& name) const {
  return std::any_of(held_.begin(), held_.end(), [&](const HeldWrite& write) {
    return (write.name != kNoName &&
            same_name(held_names_[static_cast<std::size_t>(write.name)],
                      name)) ||
           (write.to != kNoName &&
            same_name(held_names_[static_cast<std::size_t>(write.to)], name));
  });
}

int AuditedStorage::held_name(const std::string& name) {
  const auto found = std::find(held_names_.begin(), held_names_.end(), name);
  if (found != held_names_.end()) {
    return static_cast<int>(found - held_names_.begin());
  }
  held_names_.push_back(name);
  return static_cast<int>(held_names_.size()) - 1;
}

void AuditedStorage::write_held() {
  std::deque<HeldWrite> held = std::move(held_);
  held_.clear();
  HeldAuditEntries entries = std::move(entries_);
  entries_.clear();
  BytesInParts held_bytes = std::move(held_bytes_);
  held_bytes_.clear();
  const std::vector<std::string> held_names = std::move(held_names_);
  held_names_.clear();
  const auto bytes_of = [&](const HeldWrite& write) {
    return write.in_entry ? entries.bytes(write.at, write.length)
                          : held_bytes.bytes(write.at, write.length);
  };
  if (!entries.empty()) {
    const bool begins = open_log();
    std::uint64_t written = 0;
    // The start entry (when the log begins here), then the held entries,
    // each chained to the one before, given piece by piece to `put`.
    const auto append = [&](const auto& put) {
      const auto counted = [&](std::span<const std::uint8_t> bytes) {
        put(bytes);
        written += bytes.size();
      };
      if (begins) write_start_entry(counted);
      entries.for_each_entry([this](std::span<std::uint8_t> raw) {
        set_audit_field(raw, AuditField::kPrevious, last_hash_);
        last_hash_ = writer_.digest(raw);
      });
      for (const std::vector<std::uint8_t>& part : entries.parts()) {
        counted(part);
      }
    };
    if (log_ == nullptr) {
      // A new log is put in place whole, so that its name in the folder
      // lasts as surely as its bytes; its pieces go there as they are made.
      books_.replace_as_made(
          kAuditLogName, [&](const Storage::PutBytes& put) { append(put); });
      log_ = books_.open(kAuditLogName, OpenOptions{});
    } else {
      append([&](std::span<const std::uint8_t> bytes) {
        log_->write_at(log_end_ + written, bytes);
      });
      log_->sync();
    }
    log_end_ += written;
  }
  for (const HeldWrite& write : held) {
    switch (write.kind) {
      case HeldWrite::Kind::kWrite:
        make_write(write, bytes_of(write));
        break;
      case HeldWrite::Kind::kSync:
        write.file->sync();
        break;
      case HeldWrite::Kind::kReplace:
        books_.replace(held_names[static_cast<std::size_t>(write.name)],
                       bytes_of(write));
        break;
      case HeldWrite::Kind::kRename:
        books_.rename(held_names[static_cast<std::size_t>(write.name)],
                      held_names[static_cast<std::size_t>(write.to)]);
        break;
      case HeldWrite::Kind::kRemove:
        books_.remove(held_names[static_cast<std::size_t>(write.name)]);
        break;
    }
  }
}

// A held write made, inside the hold its writer took for it: a run of
// records that follow on is held whole while it is written.
void AuditedStorage::make_write(const HeldWrite& write,
                                std::span<const std::uint8_t> bytes) {
  // A hold of no length would hold the file to its end.
  if (!write.held_to_write || bytes.empty()) {
    write.file->write_at(write.offset, bytes);
    return;
  }
  const HeldRange held(*write.file, write.offset, bytes.size(),
                       Holding::kToWrite);
  write.file->write_at(write.offset, bytes);
}

// Opens the log to append to it; true when it begins here (it was not
// there, or held nothing), so that its first entry is the books as found.
bool AuditedStorage::open_log() {
  if (log_ != nullptr) return false;
  const std::optional<Standing> standing = refuse_a_log_not_ours(books_);
  log_end_ = 0;
  last_hash_ = chain_start();
  if (!standing) return true;
  log_ = books_.open(kAuditLogName, OpenOptions{});
  AuditLogReader reader(*log_);
  std::optional<AuditLogReader::Read> last;
  while (std::optional<AuditLogReader::Read> read = reader.next(false)) {
    last = std::move(read);
  }
  if (reader.ending() == AuditLogReader::Ending::kDamaged) {
    const std::string at = std::to_string(reader.whole_length());
    log_.reset();
    throw ErrorStop(StopKind::kMediaError,
                    std::string(kAuditLogName) + " is damaged at byte " + at +
                        ": nothing is written until it is mended");
  }
  // The last whole entry's hash is taken before a torn tail is cut off.
  if (last) {
    reader.load_bytes(*last);
    last_hash_ = writer_.digest(last->raw);
  }
  log_end_ = reader.whole_length();
  if (reader.ending() == AuditLogReader::Ending::kTorn) {
    // An append that a stop cut short: its save never reached the books,
    // so the log goes back to its whole entries.
    std::vector<std::uint8_t> whole(static_cast<std::size_t>(log_end_));
    log_->read_at(0, whole);
    log_.reset();
    books_.replace(kAuditLogName, whole);
    log_ = books_.open(kAuditLogName, OpenOptions{});
  }
  return !last;
}

// A log begun by the year-end close continues the closed year's: its first
// entry names the hash of that log's last one.
std::string AuditedStorage::chain_start() {
  const std::optional<ClosingMarker> closing = unfinished_close(books_);
  if (!closing || closing->year == 0) return kNoPreviousEntry;
  const std::string name =
      closed_year_folder(closing->year) + "/" + kAuditLogName;
  const std::optional<Standing> standing = books_.standing(name);
  if (!standing || standing->link || !standing->users_own) {
    return kNoPreviousEntry;
  }
  const std::unique_ptr<StoredFile> log =
      books_.open(name, OpenOptions{Creation::kMustExist, Access::kReadOnly});
  if (log == nullptr) return kNoPreviousEntry;
  AuditLogReader reader(*log);
  std::optional<AuditLogReader::Read> last;
  while (std::optional<AuditLogReader::Read> read = reader.next(false)) {
    last = std::move(read);
  }
  if (!last) return kNoPreviousEntry;
  reader.load_bytes(*last);
  return writer_.digest(last->raw);
}

AuditEntry AuditedStorage::entry_of(AuditKind kind, const std::string& name) {
  AuditEntry entry;
  entry.kind = kind;
  entry.time = writer_.time();
  entry.program = writer_.program;
  entry.user = writer_.user;
  entry.file = name;
  ++entries_made_;
  return entry;
}

void AuditedStorage::conceal_password(AuditEntry& entry) {
  if (!is_master_file(entry.file)) return;
  const std::string seed = entry.time + entry.file +
                           std::to_string(entry.record) + "/" +
                           std::to_string(entries_made_) + last_hash_;
  entry.salt =
      writer_
          .digest(std::span<const std::uint8_t>(
              reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size()))
          .substr(0, 32);
  if (entry.record <= 1) {
    entry.old_secret =
        password_secret(entry.old_bytes, entry.salt, writer_.digest);
    entry.new_secret =
        password_secret(entry.new_bytes, entry.salt, writer_.digest);
    blank_password(entry.old_bytes);
    blank_password(entry.new_bytes);
  }
}

HeldAuditEntries::Held AuditedStorage::hold_entry(const AuditEntry& entry) {
  return entries_.hold(entry);
}

namespace {

// The hash of parts gathered, for a writer that gives no hash in parts.
class GatheredHash final : public AuditHashInParts {
 public:
  explicit GatheredHash(AuditDigest digest) : digest_(std::move(digest)) {}
  void add(std::span<const std::uint8_t> bytes) override {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  }
  std::string digest() override { return digest_(bytes_); }

 private:
  AuditDigest digest_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace

std::unique_ptr<AuditHashInParts> AuditedStorage::start_hash() const {
  if (writer_.hash_in_parts) return writer_.hash_in_parts();
  return std::make_unique<GatheredHash>(writer_.digest);
}

namespace {

// Reads a file of the books in parts, as far as read_whole would read it,
// each part handed to `each` with its offset; none when there is no such
// file, else its length.
template <typename Each>
std::optional<std::size_t> read_file_in_parts(Storage& books,
                                              const std::string& name,
                                              const Each& each) {
  const std::unique_ptr<StoredFile> file =
      books.open(name, OpenOptions{Creation::kMustExist, Access::kReadOnly});
  if (file == nullptr) return std::nullopt;
  const HeldRange held(*file, 0, 0, Holding::kToRead);
  return read_in_parts(*file, kAnySize, each);
}

}  // namespace

// The header first, with the length of all the files, which are then read
// in parts: neither the entry nor a file of it is held whole. Under the
// books' lock no file changes between its two readings; one that did would
// leave the header's lengths wrong, so the log is not begun.
template <typename Put>
void AuditedStorage::write_start_entry(const Put& put) {
  const std::vector<std::string> names = files_as_found();
  std::vector<std::optional<std::size_t>> lengths;
  std::size_t files_length = 0;
  for (const std::string& name : names) {
    lengths.push_back(read_file_in_parts(
        books_, name, [](std::size_t, std::span<std::uint8_t>) {}));
    if (lengths.back()) {
      files_length +=
          static_cast<std::size_t>(kStartFileLayout.record_length()) +
          *lengths.back();
    }
  }
  const std::unique_ptr<AuditHashInParts> hash = start_hash();
  const auto put_hashed = [&](std::span<const std::uint8_t> bytes) {
    hash->add(bytes);
    put(bytes);
  };
  // The entry without files is its header and its line end.
  std::vector<std::uint8_t> header =
      encode_audit_entry(entry_of(AuditKind::kStart, kAuditLogName));
  header.pop_back();
  set_audit_field(header, AuditField::kNewLength, std::to_string(files_length));
  set_audit_field(header, AuditField::kPrevious, last_hash_);
  put_hashed(header);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!lengths[i]) continue;
    const bool master = is_master_file(names[i]);
    put_hashed(start_file_head(names[i], *lengths[i]));
    std::size_t written = 0;
    const std::optional<std::size_t> length = read_file_in_parts(
        books_, names[i],
        [&](std::size_t offset, std::span<std::uint8_t> part) {
          if (offset + part.size() > *lengths[i]) return;
          // The password stands in the first part.
          if (master && offset == 0) blank_password(part);
          put_hashed(part);
          written += part.size();
        });
    if (length != lengths[i] || written != *lengths[i]) {
      throw ErrorStop(StopKind::kMediaError,
                      names[i] + " changed while " +
                          std::string(kAuditLogName) +
                          " was begun: nothing is written");
    }
  }
  const std::uint8_t line_end = '\n';
  put_hashed(std::span<const std::uint8_t>(&line_end, 1));
  last_hash_ = hash->digest();
}

std::vector<std::string> AuditedStorage::files_as_found() {
  std::string drive = "  ";
  std::vector<std::string> names;
  try {
    if (const std::optional<MasterRecord> master =
            MasterFile::read_if_present(books_)) {
      drive = master->data_drive;
    }
    names = book_files(drive, books_);
  } catch (const ErrorStop&) {
    // A master record that cannot be read, or a drive that is not there:
    // the files of the books' folder are what there is.
    names = book_files("  ", books_);
  }
  names.erase(std::remove_if(names.begin(), names.end(), is_log), names.end());
  return names;
}

std::unique_ptr<AppendFile> AuditedStorage::open_to_append(
    const std::string& name) {
  return books_.open_to_append(name);
}

std::unique_ptr<AppendFile> AuditedStorage::try_open_to_append(
    const std::string& name) {
  return books_.try_open_to_append(name);
}

std::unique_ptr<AppendFile> AuditedStorage::open_own_log(
    const std::string& name) {
  return books_.open_own_log(name);
}

std::unique_ptr<WholeFile> AuditedStorage::read_whole(const std::string& name,
                                                      std::size_t most) {
  if (holds(name)) write_held();
  return books_.read_whole(name, most);
}

std::unique_ptr<WholeFile> AuditedStorage::read_named_file(
    const std::string& name, std::size_t most) {
  return books_.read_named_file(name, most);
}

bool AuditedStorage::exists(const std::string& name) const {
  return books_.exists(name);
}

bool AuditedStorage::folder_exists(const std::string& name) const {
  return books_.folder_exists(name);
}

void AuditedStorage::replace(const std::string& name,
                             std::span<const std::uint8_t> bytes) {
  if (is_log(name)) {
    write_held();
    log_.reset();
    books_.replace(name, bytes);
    return;
  }
  HeldWrite write;
  write.kind = HeldWrite::Kind::kReplace;
  std::optional<BytesInParts::Place> logged_at;
  if (followed_.record_length(name)) {
    AuditEntry entry = entry_of(AuditKind::kFile, name);
    if (const std::unique_ptr<WholeFile> old = read_whole(name, kAnySize)) {
      entry.old_hash = writer_.digest(old->bytes());
    }
    entry.new_bytes.assign(bytes.begin(), bytes.end());
    entry.file_size = bytes.size();
    conceal_password(entry);
    const HeldAuditEntries::Held held = hold_entry(entry);
    // The entry holds the new file as it is put in place, but for the
    // master's, whose password it holds as a hash alone.
    if (!is_master_file(name)) {
      logged_at =
          BytesInParts::Place{held.begin.part, held.begin.at + held.length - 1 -
                                                   entry.new_bytes.size()};
    }
  } else if (held_.empty()) {
    log_in_folder_copy(name, bytes);
    books_.replace(name, bytes);
    return;
  }
  // Taken once the old file is read: a read of a held name makes the held
  // writes first.
  write.name = held_name(name);
  write.in_entry = logged_at.has_value();
  write.at = logged_at ? *logged_at : held_bytes_.add(bytes);
  write.length = bytes.size();
  held_.push_back(std::move(write));
  forget_images_of(name);
  if (save_depth_ == 0) write_held();
}

// A file of the books written into a folder that holds a copy of the log
// (a closed year in the making, whose year-to-date file gets the closing
// months' figures there alone): the copy gets the entry, chained to its
// last, before the file is written, so that it tells how the folder's
// files came to be as the live log tells the books'.
std::optional<std::string> AuditedStorage::folder_copy_of_log(
    const std::string& name) const {
  const std::size_t slash = name.find('/');
  if (slash == std::string::npos) return std::nullopt;
  if (!followed_.record_length(name.substr(slash + 1))) return std::nullopt;
  std::string copy = name.substr(0, slash) + "/" + kAuditLogName;
  const std::optional<Standing> standing = books_.standing(copy);
  if (!standing || standing->link || standing->kind != FileKind::kRegular ||
      !standing->users_own) {
    return std::nullopt;
  }
  return copy;
}

void AuditedStorage::log_in_folder_copy(const std::string& name,
                                        std::span<const std::uint8_t> bytes) {
  const std::optional<std::string> found = folder_copy_of_log(name);
  if (!found) return;
  const std::string& copy = *found;
  const std::string inside = name.substr(name.find('/') + 1);
  // The copy's whole entries go to its new file in parts, read from the
  // copy as it stands, then the entry: neither is held whole beside it.
  const std::unique_ptr<StoredFile> file =
      books_.open(copy, OpenOptions{Creation::kMustExist, Access::kReadOnly});
  if (file == nullptr) return;
  std::string last_hash = kNoPreviousEntry;
  std::uint64_t whole_length = 0;
  {
    AuditLogReader reader(*file);
    std::optional<AuditLogReader::Read> last;
    while (std::optional<AuditLogReader::Read> read = reader.next(false)) {
      last = std::move(read);
    }
    if (!last) return;
    reader.load_bytes(*last);
    last_hash = writer_.digest(last->raw);
    whole_length = reader.whole_length();
  }
  AuditEntry entry = entry_of(AuditKind::kFile, inside);
  if (const std::unique_ptr<WholeFile> old =
          books_.read_whole(name, kAnySize)) {
    entry.old_hash = writer_.digest(old->bytes());
  }
  entry.new_bytes.assign(bytes.begin(), bytes.end());
  entry.file_size = entry.new_bytes.size();
  conceal_password(entry);
  entry.previous = last_hash;
  const std::vector<std::uint8_t> raw = encode_audit_entry(entry);
  entry.new_bytes = {};
  books_.replace_as_made(copy, [&](const Storage::PutBytes& put) {
    std::vector<std::uint8_t> part(64 * 1024);
    for (std::uint64_t at = 0; at < whole_length;) {
      const std::size_t want = static_cast<std::size_t>(
          std::min<std::uint64_t>(part.size(), whole_length - at));
      const std::size_t got =
          file->read_at(at, std::span<std::uint8_t>(part).first(want));
      if (got == 0) {
        throw ErrorStop(StopKind::kMediaError,
                        copy + " grew shorter while it was copied");
      }
      put(std::span<const std::uint8_t>(part).first(got));
      at += got;
    }
    put(raw);
  });
}

void AuditedStorage::replace_as_made(
    const std::string& name, const std::function<void(const PutBytes&)>& make) {
  if (held_.empty() && !is_log(name) && !followed_.record_length(name) &&
      !folder_copy_of_log(name)) {
    books_.replace_as_made(name, make);
    return;
  }
  Storage::replace_as_made(name, make);
}

void AuditedStorage::forget_images_of(const std::string& name) {
  for (AuditedFile* file : open_files_) {
    if (same_name(file->name(), name)) file->forget_image();
  }
}

void AuditedStorage::replace_owner_only(const std::string& name,
                                        std::span<const std::uint8_t> bytes) {
  books_.replace_owner_only(name, bytes);
}

std::optional<FileSharing> AuditedStorage::sharing(
    const std::string& name) const {
  return books_.sharing(name);
}

void AuditedStorage::make_folder(const std::string& name) {
  books_.make_folder(name);
}

void AuditedStorage::rename(const std::string& from, const std::string& to) {
  if (is_log(from) || is_log(to)) {
    write_held();
    log_.reset();
    books_.rename(from, to);
    return;
  }
  HeldWrite write;
  write.kind = HeldWrite::Kind::kRename;
  if (followed_.record_length(to)) {
    AuditEntry entry = entry_of(AuditKind::kFile, to);
    if (const std::unique_ptr<WholeFile> old = read_whole(to, kAnySize)) {
      entry.old_hash = writer_.digest(old->bytes());
    }
    if (const std::unique_ptr<WholeFile> fresh = read_whole(from, kAnySize)) {
      entry.new_bytes.assign(fresh->bytes().begin(), fresh->bytes().end());
    }
    entry.file_size = entry.new_bytes.size();
    conceal_password(entry);
    hold_entry(entry);
  } else if (held_.empty()) {
    books_.rename(from, to);
    return;
  }
  // Taken once the files are read: a read of a held name makes the held
  // writes first.
  write.name = held_name(from);
  write.to = held_name(to);
  held_.push_back(std::move(write));
  forget_images_of(to);
  if (save_depth_ == 0) write_held();
}

void AuditedStorage::remove(const std::string& name) {
  if (is_log(name)) {
    write_held();
    log_.reset();
    books_.remove(name);
    return;
  }
  // A followed file removed is an entry of its own, so that the log stops
  // giving it bytes; anything else (a folder, a file beside the books, a
  // name that is not there) is no write of the books.
  const std::optional<Standing> standing = books_.standing(name);
  const bool logged = followed_.record_length(name) && standing &&
                      !standing->link && standing->kind == FileKind::kRegular;
  if (logged) {
    AuditEntry entry = entry_of(AuditKind::kRemoval, name);
    if (const std::unique_ptr<WholeFile> old = read_whole(name, kAnySize)) {
      entry.old_hash = writer_.digest(old->bytes());
    }
    hold_entry(entry);
  } else if (held_.empty()) {
    books_.remove(name);
    return;
  }
  // Taken once the old file is read: a read of a held name makes the held
  // writes first.
  HeldWrite write;
  write.kind = HeldWrite::Kind::kRemove;
  write.name = held_name(name);
  held_.push_back(std::move(write));
  forget_images_of(name);
  if (logged && save_depth_ == 0) write_held();
}

void AuditedStorage::make_read_only(const std::string& name) {
  books_.make_read_only(name);
}

void AuditedStorage::make_owner_only_folder(const std::string& name) {
  books_.make_owner_only_folder(name);
}

std::optional<FileKind> AuditedStorage::kind_of(const std::string& name) const {
  return books_.kind_of(name);
}

std::optional<FileIdentity> AuditedStorage::identity(
    const std::string& name) const {
  return books_.identity(name);
}

std::vector<std::string> AuditedStorage::files_in(
    const std::string& folder) const {
  return books_.files_in(folder);
}

std::optional<Standing> AuditedStorage::standing(
    const std::string& name) const {
  return books_.standing(name);
}

std::vector<std::string> AuditedStorage::names_in(
    const std::string& folder) const {
  return books_.names_in(folder);
}

std::optional<std::string> AuditedStorage::own_folder_name() const {
  return books_.own_folder_name();
}

std::string AuditedStorage::user_name() const { return books_.user_name(); }

std::unique_ptr<WholeFile> AuditedStorage::read_small_file(
    const std::string& name, std::size_t most) {
  if (holds(name)) write_held();
  return books_.read_small_file(name, most);
}

void AuditedStorage::make_new_folder(const std::string& name) {
  books_.make_new_folder(name);
}

}  // namespace tallix

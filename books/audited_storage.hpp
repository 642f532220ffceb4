#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "books/audit_entry.hpp"
#include "books/audited_files.hpp"
#include "books/bytes_in_parts.hpp"
#include "books/held_audit_entries.hpp"
#include "common/records/storage.hpp"

namespace tallix {

// Who writes, for the entries of the audit log.
struct AuditWriter {
  std::string program;                // "transactions"
  std::string user;                   // the login name
  std::function<std::string()> time;  // the moment now, ISO 8601 in UTC
  AuditDigest digest;                 // SHA-256
  // The same hash taken in parts; none: the parts are gathered for digest.
  AuditHashStart hash_in_parts = {};
};

// The books' folder as a writer of the books sees it: every write of a
// record of the books (and every file of them replaced whole) is first
// appended to the audit log and the log synced, and only then made. The
// writes of one save (begin_save to end_save) are held back and logged
// together, one sync of the log for all of them; a write outside a save is
// logged when its file is synced, so a batch of unsynced records and their
// one sync is one sync of the log too. Everything else passes through.
//
// Every operation of Storage is passed on to the books' own storage, so a
// new one added to Storage is passed on here too.
//
// A new writer of the books needs nothing of its own: it writes through
// the storage it is given, and frames a save of several files in a
// SaveOfWrites. A new file of the books is followed once it is in
// `book_files`; its records are logged one by one once its record length
// is in AuditedFiles, and whole until then.
class AuditedStorage final : public Storage {
 public:
  AuditedStorage(Storage& books, AuditWriter writer);
  ~AuditedStorage() override;
  AuditedStorage(const AuditedStorage&) = delete;
  AuditedStorage& operator=(const AuditedStorage&) = delete;

  std::unique_ptr<StoredFile> open(const std::string& name,
                                   const OpenOptions& options) override;
  std::unique_ptr<AppendFile> open_to_append(const std::string& name) override;
  std::unique_ptr<AppendFile> try_open_to_append(
      const std::string& name) override;
  std::unique_ptr<AppendFile> open_own_log(const std::string& name) override;
  std::unique_ptr<WholeFile> read_whole(const std::string& name,
                                        std::size_t most) override;
  std::unique_ptr<WholeFile> read_named_file(const std::string& name,
                                             std::size_t most) override;
  bool exists(const std::string& name) const override;
  bool folder_exists(const std::string& name) const override;
  void replace(const std::string& name,
               std::span<const std::uint8_t> bytes) override;
  // A file of which the log takes no entry goes to its place as it is made;
  // any other is gathered and replaced as `replace` does.
  void replace_as_made(
      const std::string& name,
      const std::function<void(const PutBytes&)>& make) override;
  void replace_owner_only(const std::string& name,
                          std::span<const std::uint8_t> bytes) override;
  std::optional<FileSharing> sharing(const std::string& name) const override;
  void make_folder(const std::string& name) override;
  void rename(const std::string& from, const std::string& to) override;
  void remove(const std::string& name) override;
  void make_read_only(const std::string& name) override;
  void make_owner_only_folder(const std::string& name) override;
  std::optional<FileKind> kind_of(const std::string& name) const override;
  std::optional<FileIdentity> identity(const std::string& name) const override;
  std::vector<std::string> files_in(const std::string& folder) const override;
  std::optional<Standing> standing(const std::string& name) const override;
  std::vector<std::string> names_in(const std::string& folder) const override;
  std::optional<std::string> own_folder_name() const override;
  std::string user_name() const override;
  std::unique_ptr<WholeFile> read_small_file(const std::string& name,
                                             std::size_t most) override;
  void make_new_folder(const std::string& name) override;
  void begin_save() override;
  void end_save() override;
  void abandon_save() override;

 private:
  class AuditedFile;
  struct HeldWrite;

  // A write of a followed file, held back with its entries.
  void hold_write(const std::string& name, AuditedFile& file,
                  std::uint64_t offset, std::span<const std::uint8_t> bytes);
  // Whether the write was held as part of the held write before it.
  bool lengthens_last_write(AuditedFile& file, std::uint64_t offset,
                            std::span<const std::uint8_t> bytes);
  void hold_sync(AuditedFile& file);
  void forget(AuditedFile& file);
  void log_in_folder_copy(const std::string& name,
                          std::span<const std::uint8_t> bytes);
  // The copy of the log in the folder of `name` that gets its entry; none
  // when there is none to get one.
  std::optional<std::string> folder_copy_of_log(const std::string& name) const;
  // The open files of that name stop trusting the bytes they hold.
  void forget_images_of(const std::string& name);
  // Logs what is held back, syncs the log once, then makes the writes.
  void write_held();
  void make_write(const HeldWrite& write, std::span<const std::uint8_t> bytes);
  bool holds(const std::string& name) const;
  // The number of a name in the list of the held names.
  int held_name(const std::string& name);
  bool open_log();
  AuditEntry entry_of(AuditKind kind, const std::string& name);
  // The entry, encoded at the end of the held entries; its link to the
  // entry before is set as the log gets it.
  HeldAuditEntries::Held hold_entry(const AuditEntry& entry);
  // The first entry of a log, every file of the books as found, written
  // through `put` in parts as each file is read and hashed as it goes,
  // before the held entries.
  template <typename Put>
  void write_start_entry(const Put& put);
  std::vector<std::string> files_as_found();
  std::unique_ptr<AuditHashInParts> start_hash() const;
  void conceal_password(AuditEntry& entry);
  std::string chain_start();

  Storage& books_;
  AuditWriter writer_;
  AuditedFiles followed_;
  int save_depth_ = 0;
  // The held entries as the log will hold them.
  HeldAuditEntries entries_;
  // A deque, so that a batch of many writes grows without being moved.
  std::deque<HeldWrite> held_;
  // The bytes of the held writes that no entry holds, and the names they
  // write to.
  BytesInParts held_bytes_;
  std::vector<std::string> held_names_;
  std::vector<AuditedFile*> open_files_;
  std::unique_ptr<StoredFile> log_;
  std::uint64_t log_end_ = 0;
  std::string last_hash_;
  int entries_made_ = 0;
};

}  // namespace tallix

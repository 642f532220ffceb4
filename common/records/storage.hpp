#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/machine/error_stop.hpp"

namespace tallix {

enum class Holding { kToRead, kToWrite };

// One open file of bytes. Failures are error stops, never return codes.
class StoredFile {
 public:
  virtual ~StoredFile() = default;
  // Reads up to out.size() bytes at offset; returns how many there were
  // (fewer at the end of the file).
  virtual std::size_t read_at(std::uint64_t offset,
                              std::span<std::uint8_t> out) = 0;
  virtual void write_at(std::uint64_t offset,
                        std::span<const std::uint8_t> bytes) = 0;
  // Makes what was written reach the disk.
  virtual void sync() = 0;
  // Holds the bytes from offset on (length 0: to the end, however long)
  // against other programs for a while: a writer while it changes them, so
  // that no reader sees a record half old and half new when it lies across
  // two blocks that reach the file apart; a reader while it reads them.
  // Readers share a range; a writer waits for its readers and they for it.
  // This plain form holds nothing, for a storage that one program alone
  // uses.
  virtual void hold(std::uint64_t offset, std::uint64_t length, Holding use);
  virtual void release(std::uint64_t offset, std::uint64_t length);
};

// A range of a file held for as long as it lives.
class HeldRange {
 public:
  HeldRange(StoredFile& file, std::uint64_t offset, std::uint64_t length,
            Holding use)
      : file_(file), offset_(offset), length_(length) {
    file_.hold(offset_, length_, use);
  }
  ~HeldRange() { file_.release(offset_, length_); }
  HeldRange(const HeldRange&) = delete;
  HeldRange& operator=(const HeldRange&) = delete;

 private:
  StoredFile& file_;
  std::uint64_t offset_;
  std::uint64_t length_;
};

// Reads `file` from its start in parts of 64 KiB, up to its end or `most`
// bytes, handing each part that holds bytes to `each` (its offset, its
// bytes, which `each` may change); returns how many bytes were read. The
// caller holds what it must hold.
template <typename Each>
std::size_t read_in_parts(StoredFile& file, std::size_t most,
                          const Each& each) {
  std::vector<std::uint8_t> part(64 * 1024);
  std::size_t length = 0;
  while (length < most) {
    const std::size_t want = std::min(part.size(), most - length);
    const std::size_t got =
        file.read_at(length, std::span<std::uint8_t>(part).first(want));
    if (got > 0) each(length, std::span<std::uint8_t>(part).first(got));
    length += got;
    if (got < want) break;
  }
  return length;
}

// A file that bytes are only added to, at its end: the printer file, which
// receives a listing as it is printed.
class AppendFile {
 public:
  virtual ~AppendFile() = default;
  virtual void append(std::span<const std::uint8_t> bytes) = 0;
  // Makes what was appended reach the disk.
  virtual void sync() = 0;
};

// The bytes of a whole file, read at once to be read only; they stay as they
// were read for as long as it lives.
class WholeFile {
 public:
  virtual ~WholeFile() = default;
  virtual std::span<const std::uint8_t> bytes() const = 0;
};

enum class Creation {
  kCreate,     // a missing file is created empty
  kMustExist,  // a missing file is no file (open gives nullptr)
};

enum class Access { kReadWrite, kReadOnly };

struct OpenOptions {
  Creation creation = Creation::kCreate;
  Access access = Access::kReadWrite;
};

// Who besides a file's owner may use it.
struct FileSharing {
  bool others_read = false;
  bool others_write = false;
};

// What a name stands for on the disk, its links followed.
// Only a regular file holds records: a pipe would leave its reader waiting
// for ever, a device gives bytes no file has.
enum class FileKind {
  kRegular,  // a file of bytes
  kFolder,
  kPipe,  // a FIFO
  kDevice,
  kSocket,
};

// How a kind is named in a message: "a FIFO", "a folder".
const char* file_kind_name(FileKind kind);

// A file as the disk knows it, whatever name it is reached by: two names of
// one identity are links to the same file.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

// A name as it stands in its folder, a link not followed: what lies beside
// the books (a marker, a closed year, EXPORT/, a log) is trusted only when it
// is the user's own and no link, since in a folder others may write another
// user could have put it there.
struct Standing {
  bool link = false;  // a symbolic link, its target unlooked at
  FileKind kind = FileKind::kRegular;  // of the name itself (a link: kRegular)
  bool users_own = true;               // owned by the user the program runs as
  std::string owner;                   // the owner's login name, or its number
  std::uint64_t size = 0;              // in bytes, as the folder says
  bool operator==(const Standing&) const = default;
};

// Why a name found standing so is not a regular file of the user's own,
// reached through no link ("IMPORT.LOG is a link", "EXPORT/x is a FIFO, not
// a regular file", "IMPORT.LOG belongs to eve"); empty when it is one.
std::string refused_own_file(const std::string& name, const Standing& standing);

// A file operation that the operating system refused, with its own words for
// why ("No such file or directory"). `creating` tells a file that could not
// be made from one that could not be written.
class FileFailure : public ErrorStop {
 public:
  FileFailure(StopKind kind, std::string detail, std::string words,
              bool creating)
      : ErrorStop(kind, std::move(detail)),
        words_(std::move(words)),
        creating_(creating) {}
  const std::string& words() const { return words_; }
  bool creating() const { return creating_; }

 private:
  std::string words_;
  bool creating_ = false;
};

// The file system as the programs see it: names relative to the current
// folder, matched without regard to case, as the old disks did. A company's
// books are private: every file created is readable and writable by its
// owner only; a file that exists keeps the mode it has.
class Storage {
 public:
  virtual ~Storage() = default;
  virtual std::unique_ptr<StoredFile> open(const std::string& name,
                                           const OpenOptions& options) = 0;
  // Opens a file to add bytes at its end, creating it when it does not
  // exist (the printer file). While it is open, no other program appends
  // to it: one that tries waits until it is closed.
  virtual std::unique_ptr<AppendFile> open_to_append(
      const std::string& name) = 0;
  // The same without waiting: none while another program has the file
  // open to append. This plain form knows no other program: it opens.
  virtual std::unique_ptr<AppendFile> try_open_to_append(
      const std::string& name);
  // Opens a log that lies beside the books (the import's) to add lines at
  // its end, creating it for its owner only. Only a regular file of the
  // user's own, reached through no link, is opened: in a folder others may
  // write, another user could have put a link, a FIFO or a file of theirs
  // there. Anything else is the error stop "Bad file name" saying what the
  // name is. This plain form asks standing(), then opens to append.
  virtual std::unique_ptr<AppendFile> open_own_log(const std::string& name);
  // Reads a file at once, to read only, up to its first `most` bytes; none
  // when there is no such file. This plain form reads it through open() in
  // parts; the real file system does better.
  virtual std::unique_ptr<WholeFile> read_whole(const std::string& name,
                                                std::size_t most);
  // Reads a file the user named (a bank's statement), to read only, up to
  // its first `most` bytes; none when there is no such file. Unlike a file
  // of the books it may be a pipe or a terminal, read in turn to its end.
  // This plain form is read_whole.
  virtual std::unique_ptr<WholeFile> read_named_file(const std::string& name,
                                                     std::size_t most);
  // Appends bytes to a file, creating it, and makes them reach the disk.
  void append(const std::string& name, std::span<const std::uint8_t> bytes);
  // Whether a file or a folder of that name exists, without opening it.
  // This plain form asks sharing(), which a storage that cannot tell
  // answers with none.
  virtual bool exists(const std::string& name) const;
  // Whether the folder exists (a drive of the old machine).
  virtual bool folder_exists(const std::string& name) const = 0;
  // Puts a whole new file in place of the old one (or of none) at once: a
  // reader finds either the old contents or the new, never a mixture, even
  // after a crash. The new contents are on the disk when it returns. The new
  // file has the mode of the one it replaces when that one is the same
  // user's, and is its owner's only otherwise. A name that is a link to a
  // file replaces the file it names; one that is no file of bytes (a
  // device, a pipe) is written as it is. Every storage keeps this itself:
  // there is no plain form, since writing over the old file in place would
  // break it.
  virtual void replace(const std::string& name,
                       std::span<const std::uint8_t> bytes) = 0;
  // Where the pieces of a new file go as they are made.
  using PutBytes = std::function<void(std::span<const std::uint8_t>)>;
  // Puts a new file in place as replace does, its bytes made by `make`
  // piece by piece through the PutBytes it is given, and written as they
  // come: a large output then never stands whole in memory. When `make`
  // stops (an error stop), the old file stays as it was. This plain form
  // gathers the pieces and replaces at once.
  virtual void replace_as_made(
      const std::string& name,
      const std::function<void(const PutBytes&)>& make);
  // The same, the new file its owner's only whatever the old one's mode was
  // (the exports). This plain form, for a storage that keeps no modes, is
  // replace itself.
  virtual void replace_owner_only(const std::string& name,
                                  std::span<const std::uint8_t> bytes);
  // Whether users other than the owner may read or write a file; none when
  // there is no such file or this storage cannot tell.
  virtual std::optional<FileSharing> sharing(const std::string& name) const;
  // Makes a folder that is not there yet, for its owner only; one that
  // exists is kept as it is. This plain form can make none: it is the
  // error stop "Too many files".
  virtual void make_folder(const std::string& name);
  // Gives a file or a folder a new name at once, and makes the change last
  // (the folder holding it is synced). An existing file of the new name is
  // replaced; an existing folder is not. This plain form can rename
  // nothing: it is the error stop "Disk Write Protect".
  virtual void rename(const std::string& from, const std::string& to);
  // Removes a file, or a folder with everything in it, and makes the
  // removal last; a name that is not there is nothing to do. This plain
  // form can remove nothing: it is the error stop "Disk Write Protect".
  virtual void remove(const std::string& name);
  // Makes a file readable by its owner alone and writable by nobody (0400),
  // or a folder its owner's alone (0700). This plain form leaves the mode.
  virtual void make_read_only(const std::string& name);
  // Makes a folder as make_folder does, and one that exists its owner's
  // only again (the export folder). This plain form keeps no modes.
  virtual void make_owner_only_folder(const std::string& name);
  // What the name is on the disk; none when there is nothing of that name
  // or this storage cannot tell.
  virtual std::optional<FileKind> kind_of(const std::string& name) const;
  // The file the name reaches; none when there is none or this storage
  // cannot tell.
  virtual std::optional<FileIdentity> identity(const std::string& name) const;
  // The names of the files of a folder, in name order; none when there is
  // no such folder or this storage cannot tell.
  virtual std::vector<std::string> files_in(const std::string& folder) const;
  // How the name stands in its folder (see Standing); none when there is
  // nothing of that name. This plain form, for a storage that one user alone
  // uses, calls everything that exists the user's own and no link.
  virtual std::optional<Standing> standing(const std::string& name) const;
  // Every name in a folder, files, folders and links alike, in name order,
  // in one listing; none when there is no such folder or this storage
  // cannot tell.
  virtual std::vector<std::string> names_in(const std::string& folder) const;
  // The name of the folder the names are taken in, its last part alone
  // ("YEAR-1986"); none when this storage cannot tell.
  virtual std::optional<std::string> own_folder_name() const;
  // The login name of the user the program runs as; this plain form knows
  // none.
  virtual std::string user_name() const;

  // A save of several writes (records, files replaced whole) that a storage
  // logging every write logs as one: between begin_save and end_save its
  // writes are held back, and at end_save they are logged together with
  // one sync of the log and then made in their order. abandon_save, when a
  // stop ends the save before its end, drops what was held back: the save
  // did not happen. Saves may nest; the outermost one counts. This plain
  // form logs nothing and writes at once.
  virtual void begin_save() {}
  virtual void end_save() {}
  virtual void abandon_save() {}

  // Reads a small file of the user's own at once (a marker beside the
  // books), never following a link and never waiting on a pipe or a device:
  // none when there is nothing of that name; the error stop "Bad file name"
  // when the name is a link, no regular file, another user's, or longer than
  // `most` bytes, so nothing larger is ever read. This plain form asks
  // standing() first, then reads it whole.
  virtual std::unique_ptr<WholeFile> read_small_file(const std::string& name,
                                                     std::size_t most);
  // Makes a new folder for its owner only, and fails (the error stop "Bad
  // file name") when anything of that name is there already, a link
  // included: what it makes is never one that was there. This plain form
  // asks standing() first, then makes it with make_folder().
  virtual void make_new_folder(const std::string& name);
};

// One save on a storage for as long as it lives: finish() ends it, and a
// stop before that abandons it.
class SaveOfWrites {
 public:
  explicit SaveOfWrites(Storage& storage) : storage_(storage) {
    storage_.begin_save();
  }
  ~SaveOfWrites() {
    if (!finished_) storage_.abandon_save();
  }
  SaveOfWrites(const SaveOfWrites&) = delete;
  SaveOfWrites& operator=(const SaveOfWrites&) = delete;
  void finish() {
    finished_ = true;
    storage_.end_save();
  }

 private:
  Storage& storage_;
  bool finished_ = false;
};

}  // namespace tallix

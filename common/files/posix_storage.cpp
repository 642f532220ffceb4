#include "common/files/posix_storage.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/files/write_all.hpp"
#include "common/machine/error_stop.hpp"

namespace tallix {

namespace {

bool same_without_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(a[i]) != lower(b[i])) {
      return false;
    }
  }
  return true;
}

// Closes the descriptor when the file goes.
class PosixFile final : public StoredFile {
 public:
  PosixFile(int fd, std::string name)
      : fd_(fd), name_(std::move(name)), regular_(is_regular(fd)) {}
  ~PosixFile() override { ::close(fd_); }
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;

  std::size_t read_at(std::uint64_t offset,
                      std::span<std::uint8_t> out) override {
    std::size_t done = 0;
    while (done < out.size()) {
      const ssize_t got = ::pread(fd_, out.data() + done, out.size() - done,
                                  static_cast<off_t>(offset + done));
      if (got < 0) {
        if (errno == EINTR) {
          continue;
        }
        stop_for_errno(errno, name_);
      }
      if (got == 0) {
        break;
      }
      done += static_cast<std::size_t>(got);
    }
    return done;
  }

  void write_at(std::uint64_t offset,
                std::span<const std::uint8_t> bytes) override {
    if (const int error = write_all_at(fd_, offset, bytes); error != 0) {
      stop_for_errno(error, name_);
    }
  }

  void sync() override {
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) {
      stop_for_errno(errno, name_);
    }
  }

  // Open file description locks: they belong to this open file alone, so
  // closing another descriptor of the same file (as a classic lock would)
  // never drops them, and two opens in one process hold against each
  // other. A file system that keeps no such locks is used without. A device
  // (the null device, a full one) is shared by every program on the machine
  // and holds no records of ours: holding it would only make unrelated
  // programs wait for each other, so it is never held.
  void hold(std::uint64_t offset, std::uint64_t length, Holding use) override {
    lock(offset, length, use == Holding::kToRead ? F_RDLCK : F_WRLCK);
  }
  void release(std::uint64_t offset, std::uint64_t length) override {
    lock(offset, length, F_UNLCK);
  }

  int fd() const { return fd_; }
  const std::string& name() const { return name_; }

 private:
  static bool is_regular(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  }

  void lock(std::uint64_t offset, std::uint64_t length, short type) {
    if (!regular_) return;
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = static_cast<off_t>(offset);
    range.l_len = static_cast<off_t>(length);
    range.l_pid = 0;  // as open file description locks must have it
    while (::fcntl(fd_, F_OFD_SETLKW, &range) != 0 && errno == EINTR) {
    }
  }

  int fd_;
  std::string name_;
  bool regular_ = false;
};

// Starts writing the file's changed pages to the disk and returns at once.
// Where the system has no such call, the sync does all of it.
void start_writeback(int fd) {
#ifdef SYNC_FILE_RANGE_WRITE
  static_cast<void>(::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE));
#else
  static_cast<void>(fd);
#endif
}

// Adds at the end of the file, whatever else was added meanwhile. A long
// listing goes on to the disk while it is still being printed: every
// kWritebackStride bytes the writing of what is there is started, without
// waiting for it, so the sync at its end finds little left to write. The
// sync alone says whether everything reached the disk.
class PosixAppendFile final : public AppendFile {
 public:
  static constexpr std::size_t kWritebackStride = 256 * 1024;

  PosixAppendFile(int fd, std::string name) : file_(fd, std::move(name)) {}

  void append(std::span<const std::uint8_t> bytes) override {
    if (const int error = write_all(file_.fd(), bytes); error != 0) {
      stop_for_errno(error, file_.name());
    }
    not_started_ += bytes.size();
    if (not_started_ >= kWritebackStride) {
      start_writeback(file_.fd());
      not_started_ = 0;
    }
  }
  void sync() override { file_.sync(); }

 private:
  PosixFile file_;
  std::size_t not_started_ = 0;  // appended since the last writeback began
};

// A file's bytes as read into memory, at most as many as were asked for:
// they stay as they were read, whatever another program does to the file.
class FileBytes final : public WholeFile {
 public:
  FileBytes(std::unique_ptr<std::uint8_t[]> bytes, std::size_t size)
      : bytes_(std::move(bytes)), size_(size) {}
  std::span<const std::uint8_t> bytes() const override {
    return {bytes_.get(), size_};
  }

 private:
  std::unique_ptr<std::uint8_t[]> bytes_;
  std::size_t size_;
};

class EmptyFile final : public WholeFile {
 public:
  std::span<const std::uint8_t> bytes() const override { return {}; }
};

// The bytes of a descriptor read in turn to its end (at most `most`), which
// it then closes.
std::unique_ptr<WholeFile> read_stream(int fd, const std::string& path,
                                       std::size_t most) {
  std::vector<std::uint8_t> bytes;
  std::array<std::uint8_t, 64 * 1024> buffer{};
  while (bytes.size() < most) {
    const std::size_t want = std::min(buffer.size(), most - bytes.size());
    const ssize_t got = ::read(fd, buffer.data(), want);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      ::close(fd);
      stop_for_errno(error, path);
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + got);
  }
  ::close(fd);
  auto kept = std::make_unique_for_overwrite<std::uint8_t[]>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), kept.get());
  return std::make_unique<FileBytes>(std::move(kept), bytes.size());
}

void sync_folder_of(const std::string& path) {
  const std::filesystem::path parent =
      std::filesystem::path(path).parent_path();
  const std::string folder =
      parent.empty() ? std::string(".") : parent.string();
  const int folder_fd =
      ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_fd >= 0) {
    ::fsync(folder_fd);
    ::close(folder_fd);
  }
}

// Every file of the books is created readable and writable by its owner
// only, whatever the umask: umask can only take permissions away, and a
// umask that took the owner's own away is put right at once. Where the file
// system keeps no modes (a FAT stick), the mode stays as it came.
constexpr mode_t kOwnerOnly = 0600;

struct OpenedFile {
  int fd = -1;  // below 0 with errno set when it could not be opened
  bool created = false;
};

FileKind kind_of_mode(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::kRegular;
  if (S_ISDIR(mode)) return FileKind::kFolder;
  if (S_ISFIFO(mode)) return FileKind::kPipe;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::kDevice;
  return FileKind::kSocket;
}

// The login name of a user, or the number where the user has no name.
std::string user_name_of(uid_t user) {
  std::array<char, 4096> buffer{};
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr && found->pw_name != nullptr) {
    return found->pw_name;
  }
  return std::to_string(user);
}

int open_again(const std::string& path, int flags) {
  int fd = -1;
  do {
    fd = ::open(path.c_str(), flags);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// A file of records, opened without waiting: opening a FIFO would wait for
// a writer for ever. A FIFO or a socket holds no records at all, and is the
// error stop "Bad file name"; a device is used as it is (the null device, a
// device that is always full), and keeps reading without waiting, so that
// one with nothing to give is "Disk not Ready" rather than a hang.
int open_records(const std::string& path, int flags) {
  const int fd = open_again(path, flags | O_NONBLOCK);
  if (fd < 0) return fd;
  struct stat status {};
  if (::fstat(fd, &status) != 0) return fd;
  const FileKind kind = kind_of_mode(status.st_mode);
  if (kind == FileKind::kPipe || kind == FileKind::kSocket) {
    ::close(fd);
    throw ErrorStop(StopKind::kBadFileName, path + ": " + file_kind_name(kind) +
                                                ", not a file of records");
  }
  if (kind == FileKind::kRegular) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  }
  return fd;
}

// Opens the file, creating it when it does not exist. It is created first,
// to know whether the folder changed and whether its mode is ours to set; a
// file that exists is opened as it is and keeps its mode.
OpenedFile open_or_create(const std::string& path, int flags,
                          int (*open_existing)(const std::string&, int)) {
  int fd = -1;
  do {
    fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, kOwnerOnly);
  } while (fd < 0 && errno == EINTR);
  if (fd >= 0) {
    ::fchmod(fd, kOwnerOnly);
    return OpenedFile{fd, true};
  }
  if (errno != EEXIST) {
    return OpenedFile{};
  }
  return OpenedFile{open_existing(path, flags), false};
}

}  // namespace

void stop_for_errno(int error, const std::string& name, bool creating) {
  StopKind kind = StopKind::kMediaError;
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      kind = StopKind::kDiskFull;
      break;
    case EROFS:
    case EACCES:
    case EPERM:
    case ETXTBSY:
      kind = StopKind::kWriteProtect;
      break;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
    case EAGAIN:
      kind = StopKind::kNotReady;
      break;
    case ENOENT:
    case ENOTDIR:
    case EMFILE:
    case ENFILE:
      kind = StopKind::kTooManyFiles;
      break;
    case ENAMETOOLONG:
    case EISDIR:
    case EILSEQ:
      kind = StopKind::kBadFileName;
      break;
    default:
      break;
  }
  const std::string words =
      std::error_code(error, std::generic_category()).message();
  throw FileFailure(kind, name + ": " + words, words, creating);
}

std::string find_without_case(const std::string& base,
                              const std::string& name) {
  namespace fs = std::filesystem;
  fs::path found = base == "." ? fs::path() : fs::path(base);
  for (const fs::path& part : fs::path(name)) {
    const fs::path exact = found / part;
    std::error_code error;
    if (fs::exists(exact, error) || part == "." || part == "..") {
      found = exact;
      continue;
    }
    fs::path match = exact;
    const fs::path folder = found.empty() ? fs::path(".") : found;
    for (fs::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
      if (same_without_case(it->path().filename().string(), part.string())) {
        match = found / it->path().filename();
        break;
      }
    }
    found = match;
  }
  return found.string();
}

std::unique_ptr<StoredFile> PosixStorage::open(const std::string& name,
                                               const OpenOptions& options) {
  const std::string path = path_of(name);
  const int flags =
      O_CLOEXEC | (options.access == Access::kReadOnly ? O_RDONLY : O_RDWR);
  const OpenedFile opened = options.creation == Creation::kCreate
                                ? open_or_create(path, flags, open_records)
                                : OpenedFile{open_records(path, flags), false};
  if (opened.fd < 0) {
    if (errno == ENOENT && options.creation == Creation::kMustExist) {
      return nullptr;
    }
    stop_for_errno(errno, path);
  }
  struct stat status {};
  if (::fstat(opened.fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(opened.fd);
    stop_for_errno(EISDIR, path);
  }
  if (opened.created) {
    // A new file's name must last as long as what is later written to it.
    sync_folder_of(path);
  }
  return std::make_unique<PosixFile>(opened.fd, path);
}

// A regular file is read in one piece of the size it has when it is
// opened (at most `most` bytes); anything else (a device, a pipe) as the plain
// form reads it. Read, not mapped: a file cut shorter by another program while
// it was mapped would stop the reader with SIGBUS.
std::unique_ptr<WholeFile> PosixStorage::read_whole(const std::string& name,
                                                    std::size_t most) {
  const std::string path = path_of(name);
  const int fd = open_records(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return nullptr;
    stop_for_errno(errno, path);
  }
  PosixFile file(fd, path);
  // Held from before its size is taken, so that a record being added is
  // either in it whole or not at all.
  const HeldRange held(file, 0, 0, Holding::kToRead);
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    stop_for_errno(errno, path);
  }
  if (S_ISDIR(status.st_mode)) {
    stop_for_errno(EISDIR, path);
  }
  const auto size = std::min(static_cast<std::size_t>(status.st_size), most);
  if (S_ISREG(status.st_mode) && size == 0) {
    return std::make_unique<EmptyFile>();
  }
  if (!S_ISREG(status.st_mode)) {
    return Storage::read_whole(name, most);
  }
  // Left unset: the read fills it, so each page is touched once.
  auto bytes = std::make_unique_for_overwrite<std::uint8_t[]>(size);
  const std::size_t got = file.read_at(0, std::span(bytes.get(), size));
  return std::make_unique<FileBytes>(std::move(bytes), got);
}

std::unique_ptr<WholeFile> PosixStorage::read_named_file(
    const std::string& name, std::size_t most) {
  const std::string path = path_of(name);
  int fd = -1;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (errno == ENOENT) return nullptr;
    stop_for_errno(errno, path);
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    const int error = errno;
    ::close(fd);
    stop_for_errno(error, path);
  }
  if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode)) {
    // A pipe or a terminal (a statement piped in, /dev/stdin) has no size
    // and no offsets: it is read in turn to its end.
    return read_stream(fd, path, most);
  }
  ::close(fd);
  return read_whole(name, most);
}

std::unique_ptr<AppendFile> PosixStorage::open_to_append(
    const std::string& name) {
  return open_append_file(name, true);
}

std::unique_ptr<AppendFile> PosixStorage::try_open_to_append(
    const std::string& name) {
  return open_append_file(name, false);
}

// Opened as it stands, never through a link, and without waiting (a FIFO
// would wait for a reader for ever); what it then is decides whether it is
// kept.
std::unique_ptr<AppendFile> PosixStorage::open_own_log(
    const std::string& name) {
  const std::string path = path_of(name);
  const OpenedFile opened = open_or_create(
      path, O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
      open_again);
  if (opened.fd < 0) {
    // A link (ELOOP) or a FIFO with no reader (ENXIO) is named for what it
    // is rather than for the error of the open.
    const int error = errno;
    if (const std::optional<Standing> found = standing(name)) {
      if (const std::string why = refused_own_file(name, *found);
          !why.empty()) {
        throw ErrorStop(StopKind::kBadFileName, why);
      }
    }
    stop_for_errno(error, path);
  }
  auto file = std::make_unique<PosixAppendFile>(opened.fd, path);
  struct stat status {};
  if (::fstat(opened.fd, &status) != 0) stop_for_errno(errno, path);
  Standing found;
  found.kind = kind_of_mode(status.st_mode);
  found.users_own = status.st_uid == ::geteuid();
  found.owner = user_name_of(status.st_uid);
  if (const std::string why = refused_own_file(name, found); !why.empty()) {
    throw ErrorStop(StopKind::kBadFileName, why);
  }
  ::fcntl(opened.fd, F_SETFL, ::fcntl(opened.fd, F_GETFL) & ~O_NONBLOCK);
  return file;
}

std::unique_ptr<AppendFile> PosixStorage::open_append_file(
    const std::string& name, bool wait) {
  const std::string path = path_of(name);
  const OpenedFile opened =
      open_or_create(path, O_WRONLY | O_APPEND | O_CLOEXEC, open_again);
  if (opened.fd < 0) {
    stop_for_errno(errno, path);
  }
  auto file = std::make_unique<PosixAppendFile>(opened.fd, path);
  // A listing goes to the printer file in parts as it is printed: while it
  // is open, another program's listing (or screen copy) waits for it to end
  // rather than land in the middle of it. The lock goes with the
  // descriptor. A file system that keeps no such locks is written without.
  const int operation = wait ? LOCK_EX : LOCK_EX | LOCK_NB;
  while (::flock(opened.fd, operation) != 0) {
    if (errno == EWOULDBLOCK && !wait) return nullptr;
    if (errno != EINTR) break;
  }
  return file;
}

namespace {

// How the new file of a replace gets its mode.
enum class NewMode {
  kOldFilesMode,  // the old file's, when it is the same user's
  kOwnerOnly,
};

// A new file beside its target, under a name no other process uses, made
// new: never through a link, never one that was there. It is removed again
// unless it was put in its target's place.
class FileBeside {
 public:
  explicit FileBeside(const std::string& target) {
    // A name to try is the target's with ".new-" and six letters or digits,
    // drawn afresh whenever one is taken.
    constexpr std::string_view kLetters =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr int kTries = 100;
    std::random_device random;
    int error = EEXIST;
    for (int attempt = 0; attempt < kTries && error == EEXIST; ++attempt) {
      std::string name = target + ".new-";
      for (int i = 0; i < 6; ++i) {
        name += kLetters[random() % kLetters.size()];
      }
      do {
        fd_ = ::open(name.c_str(),
                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                     kOwnerOnly);
      } while (fd_ < 0 && errno == EINTR);
      error = fd_ < 0 ? errno : 0;
      if (fd_ >= 0) path_ = std::move(name);
    }
    if (fd_ < 0) stop_for_errno(error, target, true);
  }
  ~FileBeside() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  FileBeside(const FileBeside&) = delete;
  FileBeside& operator=(const FileBeside&) = delete;

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

  // Closes it: what was written must be on the disk first.
  void close() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) stop_for_errno(errno, path_);
  }
  // It is in its target's place now: nothing to remove.
  void renamed() { path_.clear(); }

 private:
  int fd_ = -1;
  std::string path_;
};

// What makes a new file's bytes, piece by piece.
using MakeBytes = std::function<void(const Storage::PutBytes&)>;

// Each piece written whole to a descriptor, a failure an error stop naming
// the path.
Storage::PutBytes bytes_into(int fd, const std::string& path) {
  return [fd, &path](std::span<const std::uint8_t> piece) {
    if (const int error = write_all(fd, piece); error != 0) {
      stop_for_errno(error, path);
    }
  };
}

// The bytes of one span as one piece.
MakeBytes whole(std::span<const std::uint8_t> bytes) {
  return [bytes](const Storage::PutBytes& put) { put(bytes); };
}

// A target that is no regular file (a device, a pipe, /dev/stdout) is
// written as it is: what a rename would put in its place is a plain file
// where the device was. One that the process reaches through its own open
// descriptors (/dev/fd/N, /proc/self/fd/N) is added to, as the descriptor
// would be.
void write_as_it_is(const std::string& path, const MakeBytes& make,
                    bool regular) {
  const int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | (regular ? O_APPEND : 0);
  int fd = -1;
  do {
    fd = ::open(path.c_str(), flags);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) stop_for_errno(errno, path, true);
  PosixFile file(fd, path);
  make(bytes_into(fd, path));
  file.sync();
}

// The owner of the folder that holds a path; no one when it cannot be told.
uid_t owner_of_folder_of(const std::string& path) {
  const std::filesystem::path parent =
      std::filesystem::path(path).parent_path();
  struct stat folder {};
  if (::stat(parent.empty() ? "." : parent.c_str(), &folder) != 0) {
    return static_cast<uid_t>(-1);
  }
  return folder.st_uid;
}

// Whether a path is one of the system's own names of files and devices.
bool system_file_name(const std::string& path) {
  return path.starts_with("/dev/") || path.starts_with("/proc/");
}

// An older version left its new file under this name when it crashed; it
// is ours, so it is cleared away. Another user's file of that name is left.
void remove_old_leftover(const std::string& target) {
  const std::string leftover = target + ".new";
  struct stat status {};
  if (::lstat(leftover.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
      status.st_uid == ::geteuid()) {
    ::unlink(leftover.c_str());
  }
}

// The new contents go to a file beside the old one, reach the disk, and are
// then renamed over it; the folder is synced so that the rename lasts too.
// A symbolic link to a regular file stays: the file it names is replaced.
void replace_file(const std::string& path, const MakeBytes& make,
                  NewMode new_mode) {
  struct stat link {};
  const bool a_link =
      ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
  // A link is followed only when it is the user's own or its folder's
  // owner's, as the system follows links in a folder that others may
  // write: one that another user laid there is itself replaced.
  const bool followed = !a_link || link.st_uid == ::geteuid() ||
                        link.st_uid == owner_of_folder_of(path);
  struct stat old_file {};
  const bool exists = followed && ::stat(path.c_str(), &old_file) == 0;
  if (exists && S_ISDIR(old_file.st_mode)) stop_for_errno(EISDIR, path, true);
  if (exists && (!S_ISREG(old_file.st_mode) || system_file_name(path))) {
    write_as_it_is(path, make, S_ISREG(old_file.st_mode));
    return;
  }
  std::string target = path;
  if (exists && a_link) {
    std::error_code error;
    const std::filesystem::path named = std::filesystem::canonical(path, error);
    if (error) stop_for_errno(error.value(), path, true);
    target = named.string();
  }
  // The old file's mode is its owner's choice; another user's file gives
  // its mode to nothing of ours.
  const mode_t mode = new_mode == NewMode::kOldFilesMode && exists &&
                              old_file.st_uid == ::geteuid()
                          ? (old_file.st_mode & 0777)
                          : kOwnerOnly;
  FileBeside beside(target);
  if (::fchmod(beside.fd(), mode) != 0) stop_for_errno(errno, beside.path());
  make(bytes_into(beside.fd(), path));
  if (::fsync(beside.fd()) != 0 && errno != EINVAL && errno != EROFS) {
    stop_for_errno(errno, path);
  }
  beside.close();
  if (::rename(beside.path().c_str(), target.c_str()) != 0) {
    stop_for_errno(errno, path);
  }
  beside.renamed();
  remove_old_leftover(target);
  sync_folder_of(target);
}

}  // namespace

void PosixStorage::replace(const std::string& name,
                           std::span<const std::uint8_t> bytes) {
  replace_file(path_of(name), whole(bytes), NewMode::kOldFilesMode);
}

void PosixStorage::replace_as_made(
    const std::string& name, const std::function<void(const PutBytes&)>& make) {
  replace_file(path_of(name), make, NewMode::kOldFilesMode);
}

void PosixStorage::replace_owner_only(const std::string& name,
                                      std::span<const std::uint8_t> bytes) {
  replace_file(path_of(name), whole(bytes), NewMode::kOwnerOnly);
}

// Group members are other users too.
std::optional<FileSharing> PosixStorage::sharing(
    const std::string& name) const {
  struct stat status {};
  if (::stat(path_of(name).c_str(), &status) != 0) {
    return std::nullopt;
  }
  return FileSharing{(status.st_mode & (S_IRGRP | S_IROTH)) != 0,
                     (status.st_mode & (S_IWGRP | S_IWOTH)) != 0};
}

// The folder's name must last too, so the folder holding it is synced. A new
// folder is its owner's only, whatever the umask, as a new file is.
void PosixStorage::make_folder(const std::string& name) {
  const std::string path = path_of(name);
  const mode_t mode = 0700;
  if (::mkdir(path.c_str(), mode) != 0) {
    const int error = errno;
    struct stat status {};
    if (error == EEXIST && ::stat(path.c_str(), &status) == 0 &&
        S_ISDIR(status.st_mode)) {
      return;
    }
    stop_for_errno(error == EEXIST ? ENOTDIR : error, path);
  }
  ::chmod(path.c_str(), mode);  // where modes are kept
  sync_folder_of(path);
}

bool PosixStorage::exists(const std::string& name) const {
  std::error_code error;
  return std::filesystem::exists(
      std::filesystem::symlink_status(path_of(name), error));
}

std::string PosixStorage::path_of(const std::string& name) const {
  if (matching_ == NameMatching::kWithoutCase) {
    return find_without_case(base_, name);
  }
  if (base_ == "." || name.starts_with('/')) return name;
  return base_.ends_with('/') ? base_ + name : base_ + "/" + name;
}

// An export folder made before exports were private is made so again; one
// that is another user's (reached through a link) is left as it is.
void PosixStorage::make_owner_only_folder(const std::string& name) {
  make_folder(name);
  const std::string path = path_of(name);
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) stop_for_errno(errno, path);
  struct stat status {};
  if (::fstat(fd, &status) == 0 && status.st_uid == ::geteuid() &&
      (status.st_mode & 07777) != 0700) {
    ::fchmod(fd, 0700);  // where modes are kept
  }
  ::close(fd);
}

std::optional<FileKind> PosixStorage::kind_of(const std::string& name) const {
  struct stat status {};
  if (::stat(path_of(name).c_str(), &status) != 0) return std::nullopt;
  return kind_of_mode(status.st_mode);
}

std::optional<FileIdentity> PosixStorage::identity(
    const std::string& name) const {
  struct stat status {};
  if (::stat(path_of(name).c_str(), &status) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                      static_cast<std::uint64_t>(status.st_ino)};
}

std::vector<std::string> PosixStorage::files_in(
    const std::string& folder) const {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(path_of(folder), error), end;
       !error && it != end; it.increment(error)) {
    std::error_code kind_error;
    if (it->is_regular_file(kind_error)) {
      names.push_back(it->path().filename().string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<Standing> PosixStorage::standing(const std::string& name) const {
  struct stat status {};
  if (::lstat(path_of(name).c_str(), &status) != 0) return std::nullopt;
  Standing found;
  found.link = S_ISLNK(status.st_mode);
  found.kind = found.link ? FileKind::kRegular : kind_of_mode(status.st_mode);
  found.users_own = status.st_uid == ::geteuid();
  found.owner = user_name_of(status.st_uid);
  found.size = static_cast<std::uint64_t>(status.st_size);
  return found;
}

std::string PosixStorage::user_name() const {
  return user_name_of(::geteuid());
}

std::vector<std::string> PosixStorage::names_in(
    const std::string& folder) const {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(path_of(folder), error), end;
       !error && it != end; it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::string> PosixStorage::own_folder_name() const {
  std::error_code error;
  const std::filesystem::path folder =
      std::filesystem::canonical(base_.empty() ? "." : base_, error);
  if (error || !folder.has_filename()) return std::nullopt;
  return folder.filename().string();
}

// Opened without following a link and without waiting (a FIFO would wait
// for a writer), then told by what was opened: a device, another user's
// file or one larger than asked for is closed unread.
std::unique_ptr<WholeFile> PosixStorage::read_small_file(
    const std::string& name, std::size_t most) {
  const std::string path = path_of(name);
  const int fd = open_again(
      path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return nullptr;
    if (errno == ELOOP) {
      throw ErrorStop(StopKind::kBadFileName, path + ": a link");
    }
    stop_for_errno(errno, path);
  }
  PosixFile file(fd, path);
  struct stat status {};
  if (::fstat(fd, &status) != 0) stop_for_errno(errno, path);
  if (!S_ISREG(status.st_mode) || status.st_uid != ::geteuid() ||
      static_cast<std::uint64_t>(status.st_size) > most) {
    throw ErrorStop(StopKind::kBadFileName,
                    path + ": not a small file of this user's");
  }
  std::vector<std::uint8_t> bytes(most + 1);
  const std::size_t got = file.read_at(0, bytes);
  if (got > most) {
    throw ErrorStop(StopKind::kBadFileName,
                    path + ": not a small file of this user's");
  }
  auto kept = std::make_unique_for_overwrite<std::uint8_t[]>(got);
  std::copy_n(bytes.begin(), got, kept.get());
  return std::make_unique<FileBytes>(std::move(kept), got);
}

// mkdir itself refuses a name that is there, a link to a folder included.
void PosixStorage::make_new_folder(const std::string& name) {
  const std::string path = path_of(name);
  constexpr mode_t kMode = 0700;
  if (::mkdir(path.c_str(), kMode) != 0) {
    const int error = errno;
    if (error == EEXIST) {
      throw ErrorStop(StopKind::kBadFileName, path + ": already there");
    }
    stop_for_errno(error, path, true);
  }
  ::chmod(path.c_str(), kMode);  // where modes are kept
  sync_folder_of(path);
}

bool PosixStorage::folder_exists(const std::string& name) const {
  std::error_code error;
  return std::filesystem::is_directory(path_of(name), error);
}

void PosixStorage::rename(const std::string& from, const std::string& to) {
  const std::string from_path = path_of(from);
  const std::string to_path = path_of(to);
  if (::rename(from_path.c_str(), to_path.c_str()) != 0) {
    stop_for_errno(errno, from_path);
  }
  sync_folder_of(to_path);
}

// A read-only file inside goes as any other: removing it changes only the
// folder that holds it, which its owner may write.
void PosixStorage::remove(const std::string& name) {
  const std::string path = path_of(name);
  std::error_code error;
  const std::filesystem::file_status status =
      std::filesystem::symlink_status(path, error);
  if (!std::filesystem::exists(status)) return;
  if (std::filesystem::is_directory(status)) {
    ::chmod(path.c_str(), 0700);  // an archive's folder, to empty it
  }
  std::filesystem::remove_all(path, error);
  if (error) {
    stop_for_errno(error.value(), path);
  }
  sync_folder_of(path);
}

void PosixStorage::make_read_only(const std::string& name) {
  const std::string path = path_of(name);
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    stop_for_errno(errno, path);
  }
  const mode_t mode = S_ISDIR(status.st_mode) ? 0700 : 0400;
  if (::chmod(path.c_str(), mode) != 0) {
    stop_for_errno(errno, path);
  }
}

}  // namespace tallix

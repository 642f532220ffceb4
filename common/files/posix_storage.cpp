#include "common/files/posix_storage.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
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
  PosixFile(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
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

  int fd() const { return fd_; }
  const std::string& name() const { return name_; }

 private:
  int fd_;
  std::string name_;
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

// A file's bytes mapped to be read, every page brought in at once: no copy
// of them is made.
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

int open_again(const std::string& path, int flags) {
  int fd = -1;
  do {
    fd = ::open(path.c_str(), flags);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Opens the file, creating it when it does not exist. It is created first,
// to know whether the folder changed and whether its mode is ours to set; a
// file that exists is opened as it is and keeps its mode.
OpenedFile open_or_create(const std::string& path, int flags) {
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
  return OpenedFile{open_again(path, flags), false};
}

}  // namespace

void stop_for_errno(int error, const std::string& name) {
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
  throw ErrorStop(
      kind,
      name + ": " + std::error_code(error, std::generic_category()).message());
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
  const std::string path = find_without_case(base_, name);
  const int flags =
      O_CLOEXEC | (options.access == Access::kReadOnly ? O_RDONLY : O_RDWR);
  const OpenedFile opened = options.creation == Creation::kCreate
                                ? open_or_create(path, flags)
                                : OpenedFile{open_again(path, flags), false};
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
  const std::string path = find_without_case(base_, name);
  const int fd = open_again(path, O_RDONLY | O_CLOEXEC);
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
  if (S_ISDIR(status.st_mode)) {
    ::close(fd);
    stop_for_errno(EISDIR, path);
  }
  const auto size = std::min(static_cast<std::size_t>(status.st_size), most);
  if (S_ISREG(status.st_mode) && size == 0) {
    ::close(fd);
    return std::make_unique<EmptyFile>();
  }
  if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode)) {
    // A pipe or a terminal (a statement piped in, /dev/stdin) has no size
    // and no offsets: it is read in turn to its end.
    return read_stream(fd, path, most);
  }
  if (!S_ISREG(status.st_mode)) {
    ::close(fd);
    return Storage::read_whole(name, most);
  }
  PosixFile file(fd, path);
  // Left unset: the read fills it, so each page is touched once.
  auto bytes = std::make_unique_for_overwrite<std::uint8_t[]>(size);
  const std::size_t got = file.read_at(0, std::span(bytes.get(), size));
  return std::make_unique<FileBytes>(std::move(bytes), got);
}

std::unique_ptr<AppendFile> PosixStorage::open_to_append(
    const std::string& name) {
  const std::string path = find_without_case(base_, name);
  const OpenedFile opened =
      open_or_create(path, O_WRONLY | O_APPEND | O_CLOEXEC);
  if (opened.fd < 0) {
    stop_for_errno(errno, path);
  }
  auto file = std::make_unique<PosixAppendFile>(opened.fd, path);
  // A listing goes to the printer file in parts as it is printed: while it
  // is open, another program's listing (or screen copy) waits for it to end
  // rather than land in the middle of it. The lock goes with the
  // descriptor. A file system that keeps no such locks is written without.
  while (::flock(opened.fd, LOCK_EX) != 0 && errno == EINTR) {
  }
  return file;
}

// The new contents go to a file beside the old one, reach the disk, and are
// then renamed over it; the folder is synced so that the rename lasts too.
// The new file takes the mode of the old one, so a file its owner opened to
// others stays open to them, and one kept private stays private.
void PosixStorage::replace(const std::string& name,
                           std::span<const std::uint8_t> bytes) {
  const std::string path = find_without_case(base_, name);
  const std::string temporary = path + ".new";
  struct stat old_file {};
  const mode_t mode = ::stat(path.c_str(), &old_file) == 0
                          ? (old_file.st_mode & 07777)
                          : kOwnerOnly;
  int fd = -1;
  do {
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                kOwnerOnly);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    stop_for_errno(errno, temporary);
  }
  // Left over from a crash, the file beside may have had any mode.
  if (::fchmod(fd, mode) != 0) {
    const int error = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    stop_for_errno(error, temporary);
  }
  {
    PosixFile file(fd, temporary);
    try {
      file.write_at(0, bytes);
      file.sync();
    } catch (...) {
      ::unlink(temporary.c_str());
      throw;
    }
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    stop_for_errno(error, path);
  }
  sync_folder_of(path);
}

// Group members are other users too.
std::optional<FileSharing> PosixStorage::sharing(
    const std::string& name) const {
  struct stat status {};
  if (::stat(find_without_case(base_, name).c_str(), &status) != 0) {
    return std::nullopt;
  }
  return FileSharing{(status.st_mode & (S_IRGRP | S_IROTH)) != 0,
                     (status.st_mode & (S_IWGRP | S_IWOTH)) != 0};
}

// The folder's name must last too, so the folder holding it is synced. A new
// folder is its owner's only, whatever the umask, as a new file is.
void PosixStorage::make_folder(const std::string& name) {
  const std::string path = find_without_case(base_, name);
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

bool PosixStorage::folder_exists(const std::string& name) const {
  std::error_code error;
  return std::filesystem::is_directory(find_without_case(base_, name), error);
}

}  // namespace tallix

/*
 * Opens the folder and tries its lock without waiting, then keeps the descriptor open, since
 * closing it drops the lock.
 */
#include "common/files/books_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "common/files/posix_storage.hpp"

namespace tallix {

BooksLock::BooksLock(const std::string& folder) {
  do {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) {
    stop_for_errno(errno, "the folder of the books, " + folder);
  }
  int locked = -1;
  do {
    locked = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    // Saved first, as close() may change errno.
    const int error = errno;
    ::close(fd_);
    // When the books are in use the destructor still runs, and must not close this number twice.
    fd_ = -1;
    if (error != EWOULDBLOCK) {
      stop_for_errno(error, "the lock on the books, " + folder);
    }
    in_use_ = true;
  }
}

BooksLock::~BooksLock() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

}  // namespace tallix

#pragma once

#include <string>

namespace tallix {

// The books of a folder, held by one program at a time: an exclusive flock
// on the folder itself, on a descriptor of its own that a program started
// later (the main menu at the end) does not inherit. The lock dies with the
// process, so a program that was killed frees the books. flock, not an
// fcntl lock: that one would go at any close of any descriptor of the file.
//
// The folder is the books: the master file is always in it, and every data
// file lies inside it. The master file itself cannot be the lock: set-up on
// a fresh folder runs before there is one, and a lock must not create it
// before set-up would. A lock file beside the books would be one more file
// in them, which a user could delete while a program holds it.
class BooksLock {
 public:
  // No lock: for a program that only reads the books.
  BooksLock() = default;
  // Takes the books of `folder`, unless another program holds them. A folder
  // that cannot be locked at all is an error stop.
  explicit BooksLock(const std::string& folder);
  ~BooksLock();
  BooksLock(const BooksLock&) = delete;
  BooksLock& operator=(const BooksLock&) = delete;

  // Another program holds the books: this one must not touch them.
  bool in_use_by_another() const { return in_use_; }

 private:
  int fd_ = -1;
  bool in_use_ = false;
};

}  // namespace tallix

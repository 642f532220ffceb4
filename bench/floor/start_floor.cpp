// The least any program can do to start on the books: open the master file
// and read it.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

int main() {
  const int fd = ::open("TLACTPW.DAT", O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    std::perror("tallix-floor-start: TLACTPW.DAT");
    return 1;
  }
  char record[128];
  const ssize_t got = ::read(fd, record, sizeof record);
  ::close(fd);
  if (got < 0) {
    std::perror("tallix-floor-start: TLACTPW.DAT");
    return 1;
  }
  return 0;
}

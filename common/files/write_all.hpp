#pragma once

#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tallix {

// Writes every byte through `write_some(done)`, which writes a first part of
// bytes[done..] and returns how many bytes it wrote, or -1 with errno set,
// as write(2) does. A call interrupted by a signal is made again. A call
// that writes nothing would be made again for ever: it is taken as a full
// disk. Returns 0 when everything was written, otherwise the error number.
template <typename WriteSome>
[[nodiscard]] int write_all(std::span<const std::uint8_t> bytes,
                            WriteSome write_some) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = write_some(done);
    if (put < 0) {
      if (errno == EINTR) {
        continue;
      }
      return errno;
    }
    if (put == 0) {
      return ENOSPC;
    }
    done += static_cast<std::size_t>(put);
  }
  return 0;
}

// All the bytes at the descriptor's own position (or its end, when it was
// opened to append).
[[nodiscard]] int write_all(int fd, std::span<const std::uint8_t> bytes);

// All the bytes from `offset` on, the descriptor's position left alone.
[[nodiscard]] int write_all_at(int fd, std::uint64_t offset,
                               std::span<const std::uint8_t> bytes);

}  // namespace tallix

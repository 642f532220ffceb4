/*
 * Plugs write(2) and pwrite(2) into the template's retry loop, each call taking up where the last
 * stopped.
 */
#include "common/files/write_all.hpp"

#include <unistd.h>

namespace tallix {

int write_all(int fd, std::span<const std::uint8_t> bytes) {
  return write_all(bytes, [&](std::size_t done) {
    return ::write(fd, bytes.data() + done, bytes.size() - done);
  });
}

int write_all_at(int fd, std::uint64_t offset,
                 std::span<const std::uint8_t> bytes) {
  return write_all(bytes, [&](std::size_t done) {
    // pwrite moves no position, so done is added to the offset.
    return ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                    static_cast<off_t>(offset + done));
  });
}

}  // namespace tallix

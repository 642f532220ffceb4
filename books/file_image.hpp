#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tallix {

// The bytes of a file as its writes leave them, kept in pages, so that a
// file that grows a record at a time (a batch appended) grows by a page
// and is never moved whole.
class FileImage {
 public:
  std::size_t size() const { return size_; }
  // Longer, the new bytes zeros; or shorter.
  void resize(std::size_t size);
  // The bytes at `offset` into `out`, as far as the image goes: how many.
  std::size_t read(std::size_t offset, std::span<std::uint8_t> out) const;
  // Writes the bytes at `offset`, which must lie within its size.
  void write(std::size_t offset, std::span<const std::uint8_t> bytes);
  // Appends the bytes at its end.
  void append(std::span<const std::uint8_t> bytes);
  // All of it in one run (a file logged whole, which is small).
  std::vector<std::uint8_t> whole() const;

 private:
  std::vector<std::vector<std::uint8_t>> pages_;
  std::size_t size_ = 0;
};

}  // namespace tallix

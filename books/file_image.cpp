/*
 * Keeps a run of bytes in separate pages of 64 KiB and maps each offset to a page and a place in
 * it. resize holds just as many pages as the size needs and keeps the bytes past the end zero.
 * read cuts a request off at the end, while write relies on its caller to stay inside, so append
 * grows the image before it writes.
 */
#include "books/file_image.hpp"

#include <algorithm>

namespace tallix {

namespace {

constexpr std::size_t kPageBytes = 64 * 1024;

}  // namespace

void FileImage::resize(std::size_t size) {
  // Rounds up: 65537 bytes need two pages, 0 bytes none.
  const std::size_t pages = (size + kPageBytes - 1) / kPageBytes;
  // Only pages that stay need clearing. Going from 70000 bytes to 10 keeps one page and clears 10
  // to 65535; the second page is dropped below.
  if (size < size_) {
    // What lies beyond the new end reads as zeros again if it grows back.
    for (std::size_t at = size; at < std::min(size_, pages * kPageBytes);
         ++at) {
      pages_[at / kPageBytes][at % kPageBytes] = 0;
    }
  }
  while (pages_.size() < pages) pages_.emplace_back(kPageBytes, 0);
  pages_.resize(pages);
  size_ = size;
}

std::size_t FileImage::read(std::size_t offset,
                            std::span<std::uint8_t> out) const {
  if (offset >= size_) return 0;
  const std::size_t count = std::min(out.size(), size_ - offset);
  for (std::size_t done = 0; done < count;) {
    const std::size_t at = offset + done;
    // Stops at the page's end: 10 bytes at offset 65530 go as 6 and then 4.
    const std::size_t in_page =
        std::min(count - done, kPageBytes - at % kPageBytes);
    const std::vector<std::uint8_t>& page = pages_[at / kPageBytes];
    std::copy_n(page.begin() + static_cast<std::ptrdiff_t>(at % kPageBytes),
                in_page, out.begin() + static_cast<std::ptrdiff_t>(done));
    done += in_page;
  }
  return count;
}

void FileImage::write(std::size_t offset, std::span<const std::uint8_t> bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const std::size_t at = offset + done;
    const std::size_t in_page =
        std::min(bytes.size() - done, kPageBytes - at % kPageBytes);
    std::vector<std::uint8_t>& page = pages_[at / kPageBytes];
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(done), in_page,
                page.begin() + static_cast<std::ptrdiff_t>(at % kPageBytes));
    done += in_page;
  }
}

void FileImage::append(std::span<const std::uint8_t> bytes) {
  // Taken before resize moves the end, since the new bytes begin at the old one.
  const std::size_t at = size_;
  resize(size_ + bytes.size());
  write(at, bytes);
}

std::vector<std::uint8_t> FileImage::whole() const {
  std::vector<std::uint8_t> bytes(size_);
  read(0, bytes);
  return bytes;
}

}  // namespace tallix

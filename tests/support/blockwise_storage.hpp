#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "common/records/record_file.hpp"
#include "common/records/storage.hpp"
#include "support/forwarding_storage.hpp"

namespace tallix::testing {

// Storage whose writes reach the file one 128-byte block at a time, as a
// write across a page of the file may reach a reader: between two blocks
// of one write it calls `between_blocks`, where a test lets a reader run.
// Everything else, the holding of ranges too, is the inner storage's.
class BlockwiseStorage final : public ForwardingStorage {
 public:
  BlockwiseStorage(Storage& inner, std::function<void()> between_blocks)
      : ForwardingStorage(inner), between_blocks_(std::move(between_blocks)) {}

  std::unique_ptr<StoredFile> open(const std::string& name,
                                   const OpenOptions& options) override {
    std::unique_ptr<StoredFile> file = inner().open(name, options);
    if (file == nullptr) return file;
    return std::make_unique<BlockwiseFile>(std::move(file), between_blocks_);
  }

 private:
  class BlockwiseFile final : public ForwardingFile {
   public:
    BlockwiseFile(std::unique_ptr<StoredFile> inner,
                  const std::function<void()>& between_blocks)
        : ForwardingFile(std::move(inner)), between_blocks_(between_blocks) {}
    void write_at(std::uint64_t offset,
                  std::span<const std::uint8_t> bytes) override {
      constexpr std::uint64_t kBlock = RecordFile::kBlockSize;
      std::size_t done = 0;
      while (done < bytes.size()) {
        if (done > 0) between_blocks_();
        const std::uint64_t at = offset + done;
        const auto part = static_cast<std::size_t>(
            std::min<std::uint64_t>(kBlock - at % kBlock, bytes.size() - done));
        inner().write_at(at, bytes.subspan(done, part));
        done += part;
      }
    }

   private:
    const std::function<void()>& between_blocks_;
  };

  std::function<void()> between_blocks_;
};

}  // namespace tallix::testing

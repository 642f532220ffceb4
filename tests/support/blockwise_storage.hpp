/*
 * Wraps another storage so that a test can act in the middle of a write. Opening a file wraps the
 * inner file too, and that wrapper cuts each write at block boundaries and runs the test's
 * callback between the pieces. The other operations are forwarded unchanged. The storage owns the
 * callback and its files only refer to it, so it must outlive every file it opened.
 */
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

namespace tallix::testing {

// Storage whose writes reach the file one 128-byte block at a time, as a
// write across a page of the file may reach a reader: between two blocks
// of one write it calls `between_blocks`, where a test lets a reader run.
// Everything else, the holding of ranges too, is the inner storage's.
class BlockwiseStorage final : public Storage {
 public:
  BlockwiseStorage(Storage& inner, std::function<void()> between_blocks)
      : inner_(inner), between_blocks_(std::move(between_blocks)) {}

  // A null result from the inner storage is handed on as null, not wrapped, so callers can still
  // test for it.
  std::unique_ptr<StoredFile> open(const std::string& name,
                                   const OpenOptions& options) override {
    std::unique_ptr<StoredFile> file = inner_.open(name, options);
    if (file == nullptr) return file;
    return std::make_unique<BlockwiseFile>(std::move(file), between_blocks_);
  }
  std::unique_ptr<AppendFile> open_to_append(const std::string& name) override {
    return inner_.open_to_append(name);
  }
  bool folder_exists(const std::string& name) const override {
    return inner_.folder_exists(name);
  }
  // The bytes go to the inner storage in one call, so the callback never runs during a replace.
  void replace(const std::string& name,
               std::span<const std::uint8_t> bytes) override {
    inner_.replace(name, bytes);
  }
  std::unique_ptr<WholeFile> read_whole(const std::string& name,
                                        std::size_t most) override {
    return inner_.read_whole(name, most);
  }
  std::optional<FileSharing> sharing(const std::string& name) const override {
    return inner_.sharing(name);
  }

 private:
  class BlockwiseFile final : public StoredFile {
   public:
    BlockwiseFile(std::unique_ptr<StoredFile> inner,
                  const std::function<void()>& between_blocks)
        : inner_(std::move(inner)), between_blocks_(between_blocks) {}
    std::size_t read_at(std::uint64_t offset,
                        std::span<std::uint8_t> out) override {
      return inner_->read_at(offset, out);
    }
    // Pieces end at block boundaries of the file, not of the write: 300 bytes at offset 100 go out
    // as 28, 128, 128 and 16, with three callbacks. An empty write reaches neither the inner file
    // nor the callback.
    void write_at(std::uint64_t offset,
                  std::span<const std::uint8_t> bytes) override {
      constexpr std::uint64_t kBlock = RecordFile::kBlockSize;
      std::size_t done = 0;
      while (done < bytes.size()) {
        // Skipped before the first piece, so a write that stays within one block never runs the
        // callback.
        if (done > 0) between_blocks_();
        const std::uint64_t at = offset + done;
        const auto part = static_cast<std::size_t>(
            std::min<std::uint64_t>(kBlock - at % kBlock, bytes.size() - done));
        inner_->write_at(at, bytes.subspan(done, part));
        done += part;
      }
    }
    void sync() override { inner_->sync(); }
    // The range is passed on whole, so a hold taken around a write stays in force while the
    // callback runs.
    void hold(std::uint64_t offset, std::uint64_t length,
              Holding use) override {
      inner_->hold(offset, length, use);
    }
    void release(std::uint64_t offset, std::uint64_t length) override {
      inner_->release(offset, length);
    }

   private:
    std::unique_ptr<StoredFile> inner_;
    const std::function<void()>& between_blocks_;
  };

  Storage& inner_;
  std::function<void()> between_blocks_;
};

}  // namespace tallix::testing

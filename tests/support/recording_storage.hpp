#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/records/storage.hpp"
#include "support/forwarding_storage.hpp"

namespace tallix::testing {

// Storage that notes every open (with "read only" when so), open to append,
// replace and write, by file name, in the order they happen; every other
// call goes to the inner storage unnoted. With `notes_ranges` a write and
// the holding and release of a range of a file are noted with their range
// too ("hold to write B/TLtran.DAT 0 256", "write B/TLtran.DAT 0 256",
// "release B/TLtran.DAT 0 256"), so that a test sees which writes fall
// inside which holds.
class RecordingStorage final : public ForwardingStorage {
 public:
  explicit RecordingStorage(Storage& inner) : ForwardingStorage(inner) {}

  std::unique_ptr<StoredFile> open(const std::string& name,
                                   const OpenOptions& options) override {
    log.push_back("open " + name +
                  (options.access == Access::kReadOnly ? " read only" : ""));
    if (before_opening) before_opening(log.back());
    std::unique_ptr<StoredFile> file = inner().open(name, options);
    if (file == nullptr) {
      return file;
    }
    return std::make_unique<RecordingFile>(std::move(file), name, log,
                                           notes_ranges);
  }
  // Every open to append is noted alike, the one that does not wait and
  // the log's too.
  std::unique_ptr<AppendFile> open_to_append(const std::string& name) override {
    log.push_back("append " + name);
    return inner().open_to_append(name);
  }
  std::unique_ptr<AppendFile> try_open_to_append(
      const std::string& name) override {
    log.push_back("append " + name);
    return inner().try_open_to_append(name);
  }
  std::unique_ptr<AppendFile> open_own_log(const std::string& name) override {
    log.push_back("append " + name);
    return inner().open_own_log(name);
  }
  // A whole file read, a file the user named too, is noted as the open to
  // read only it is; a small file beside the books is not.
  std::unique_ptr<WholeFile> read_whole(const std::string& name,
                                        std::size_t most) override {
    log.push_back("open " + name + " read only");
    if (before_opening) before_opening(log.back());
    return inner().read_whole(name, most);
  }
  std::unique_ptr<WholeFile> read_named_file(const std::string& name,
                                             std::size_t most) override {
    log.push_back("open " + name + " read only");
    return inner().read_named_file(name, most);
  }
  void replace(const std::string& name,
               std::span<const std::uint8_t> bytes) override {
    log.push_back("replace " + name);
    inner().replace(name, bytes);
  }
  void replace_owner_only(const std::string& name,
                          std::span<const std::uint8_t> bytes) override {
    log.push_back("replace " + name);
    inner().replace_owner_only(name, bytes);
  }
  // A folder made for its owner only is noted as the folder made it is.
  void make_folder(const std::string& name) override {
    log.push_back("make folder " + name);
    inner().make_folder(name);
  }
  void make_owner_only_folder(const std::string& name) override {
    log.push_back("make folder " + name);
    inner().make_owner_only_folder(name);
  }
  void rename(const std::string& from, const std::string& to) override {
    log.push_back("rename " + from + " " + to);
    inner().rename(from, to);
  }
  void remove(const std::string& name) override {
    log.push_back("remove " + name);
    inner().remove(name);
  }
  void make_read_only(const std::string& name) override {
    log.push_back("make read only " + name);
    inner().make_read_only(name);
  }
  void make_new_folder(const std::string& name) override {
    log.push_back("make new folder " + name);
    inner().make_new_folder(name);
  }

  // The entries that start with `kind` ("open", "write").
  std::vector<std::string> only(std::string_view kind) const {
    std::vector<std::string> kept;
    for (const std::string& entry : log) {
      // A match on the start of the entry: "open" keeps read only opens too, and "make" keeps both
      // "make folder" and "make read only" entries.
      if (entry.starts_with(kind)) {
        kept.push_back(entry);
      }
    }
    return kept;
  }

  std::vector<std::string> log;
  // Whether writes, holds and releases are noted with their ranges; for the
  // files opened from then on.
  bool notes_ranges = false;
  // Called with each open as noted, before the inner storage opens: where a
  // test lets another program change the books between two readings.
  std::function<void(const std::string&)> before_opening;

 private:
  class RecordingFile final : public ForwardingFile {
   public:
    RecordingFile(std::unique_ptr<StoredFile> inner, std::string name,
                  std::vector<std::string>& log, bool notes_ranges)
        : ForwardingFile(std::move(inner)),
          name_(std::move(name)),
          log_(log),
          notes_ranges_(notes_ranges) {}
    void write_at(std::uint64_t offset,
                  std::span<const std::uint8_t> bytes) override {
      log_.push_back("write " + name_ + range(offset, bytes.size()));
      inner().write_at(offset, bytes);
    }
    void hold(std::uint64_t offset, std::uint64_t length,
              Holding use) override {
      if (notes_ranges_) {
        log_.push_back(
            (use == Holding::kToWrite ? "hold to write " : "hold to read ") +
            name_ + range(offset, length));
      }
      inner().hold(offset, length, use);
    }
    void release(std::uint64_t offset, std::uint64_t length) override {
      if (notes_ranges_)
        log_.push_back("release " + name_ + range(offset, length));
      inner().release(offset, length);
    }

   private:
    std::string range(std::uint64_t offset, std::uint64_t length) const {
      if (!notes_ranges_) return "";
      return " " + std::to_string(offset) + " " + std::to_string(length);
    }

    std::string name_;
    std::vector<std::string>& log_;
    bool notes_ranges_;
  };
};

}  // namespace tallix::testing

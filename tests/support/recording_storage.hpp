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

namespace tallix::testing {

// Storage that notes every open (with "read only" when so), open to append,
// replace and write, by file name, in the order they happen.
class RecordingStorage final : public Storage {
 public:
  explicit RecordingStorage(Storage& inner) : inner_(inner) {}

  std::unique_ptr<StoredFile> open(const std::string& name,
                                   const OpenOptions& options) override {
    log.push_back("open " + name +
                  (options.access == Access::kReadOnly ? " read only" : ""));
    if (before_opening) before_opening(log.back());
    std::unique_ptr<StoredFile> file = inner_.open(name, options);
    if (file == nullptr) {
      return file;
    }
    return std::make_unique<RecordingFile>(std::move(file), name, log);
  }
  std::unique_ptr<AppendFile> open_to_append(const std::string& name) override {
    log.push_back("append " + name);
    return inner_.open_to_append(name);
  }
  std::unique_ptr<AppendFile> open_own_log(const std::string& name) override {
    log.push_back("append " + name);
    return inner_.open_own_log(name);
  }
  std::optional<Standing> standing(const std::string& name) const override {
    return inner_.standing(name);
  }
  std::vector<std::string> names_in(const std::string& folder) const override {
    return inner_.names_in(folder);
  }
  // A whole file read is noted as the open to read only it is.
  std::unique_ptr<WholeFile> read_whole(const std::string& name,
                                        std::size_t most) override {
    log.push_back("open " + name + " read only");
    if (before_opening) before_opening(log.back());
    return inner_.read_whole(name, most);
  }
  std::optional<FileSharing> sharing(const std::string& name) const override {
    return inner_.sharing(name);
  }
  bool folder_exists(const std::string& name) const override {
    return inner_.folder_exists(name);
  }
  bool exists(const std::string& name) const override {
    return inner_.exists(name);
  }
  void replace(const std::string& name,
               std::span<const std::uint8_t> bytes) override {
    log.push_back("replace " + name);
    inner_.replace(name, bytes);
  }
  void replace_owner_only(const std::string& name,
                          std::span<const std::uint8_t> bytes) override {
    log.push_back("replace " + name);
    inner_.replace_owner_only(name, bytes);
  }
  void make_folder(const std::string& name) override {
    log.push_back("make folder " + name);
    inner_.make_folder(name);
  }
  void rename(const std::string& from, const std::string& to) override {
    log.push_back("rename " + from + " " + to);
    inner_.rename(from, to);
  }
  void remove(const std::string& name) override {
    log.push_back("remove " + name);
    inner_.remove(name);
  }
  void make_read_only(const std::string& name) override {
    log.push_back("make read only " + name);
    inner_.make_read_only(name);
  }
  void make_new_folder(const std::string& name) override {
    log.push_back("make new folder " + name);
    inner_.make_new_folder(name);
  }
  std::unique_ptr<WholeFile> read_small_file(const std::string& name,
                                             std::size_t most) override {
    return inner_.read_small_file(name, most);
  }
  std::optional<FileKind> kind_of(const std::string& name) const override {
    return inner_.kind_of(name);
  }

  // The entries that start with `kind` ("open", "write").
  std::vector<std::string> only(std::string_view kind) const {
    std::vector<std::string> kept;
    for (const std::string& entry : log) {
      if (entry.starts_with(kind)) {
        kept.push_back(entry);
      }
    }
    return kept;
  }

  std::vector<std::string> log;
  // Called with each open as noted, before the inner storage opens: where a
  // test lets another program change the books between two readings.
  std::function<void(const std::string&)> before_opening;

 private:
  class RecordingFile final : public StoredFile {
   public:
    RecordingFile(std::unique_ptr<StoredFile> inner, std::string name,
                  std::vector<std::string>& log)
        : inner_(std::move(inner)), name_(std::move(name)), log_(log) {}
    std::size_t read_at(std::uint64_t offset,
                        std::span<std::uint8_t> out) override {
      return inner_->read_at(offset, out);
    }
    void write_at(std::uint64_t offset,
                  std::span<const std::uint8_t> bytes) override {
      log_.push_back("write " + name_);
      inner_->write_at(offset, bytes);
    }
    void sync() override { inner_->sync(); }
    void hold(std::uint64_t offset, std::uint64_t length,
              Holding use) override {
      inner_->hold(offset, length, use);
    }
    void release(std::uint64_t offset, std::uint64_t length) override {
      inner_->release(offset, length);
    }

   private:
    std::unique_ptr<StoredFile> inner_;
    std::string name_;
    std::vector<std::string>& log_;
  };

  Storage& inner_;
};

}  // namespace tallix::testing

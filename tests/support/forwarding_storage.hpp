#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/records/storage.hpp"

namespace tallix::testing {

// An open file that hands every call to the file it wraps: the base of the
// test files that note or change a few of them.
class ForwardingFile : public StoredFile {
 public:
  explicit ForwardingFile(std::unique_ptr<StoredFile> inner)
      : inner_(std::move(inner)) {}

  std::size_t read_at(std::uint64_t offset,
                      std::span<std::uint8_t> out) override {
    return inner_->read_at(offset, out);
  }
  void write_at(std::uint64_t offset,
                std::span<const std::uint8_t> bytes) override {
    inner_->write_at(offset, bytes);
  }
  void sync() override { inner_->sync(); }
  void hold(std::uint64_t offset, std::uint64_t length, Holding use) override {
    inner_->hold(offset, length, use);
  }
  void release(std::uint64_t offset, std::uint64_t length) override {
    inner_->release(offset, length);
  }

 protected:
  StoredFile& inner() { return *inner_; }

 private:
  std::unique_ptr<StoredFile> inner_;
};

// A storage that hands every call to the storage it wraps, none left to the
// plain forms of Storage: the base of the test storages that note, count or
// change a few of them. A wrapper that notes a call the plain form makes
// through another one (make_owner_only_folder through make_folder) says so
// by overriding it.
class ForwardingStorage : public Storage {
 public:
  explicit ForwardingStorage(Storage& inner) : inner_(inner) {}
  // A copy would be a second wrapper of the same storage, and it is what
  // ForwardingStorage(other_wrapper) would make: a wrapper of a wrapper
  // takes it as a Storage&.
  ForwardingStorage(const ForwardingStorage&) = delete;
  ForwardingStorage& operator=(const ForwardingStorage&) = delete;

  std::unique_ptr<StoredFile> open(const std::string& name,
                                   const OpenOptions& options) override {
    return inner_.open(name, options);
  }
  std::unique_ptr<AppendFile> open_to_append(const std::string& name) override {
    return inner_.open_to_append(name);
  }
  std::unique_ptr<AppendFile> try_open_to_append(
      const std::string& name) override {
    return inner_.try_open_to_append(name);
  }
  std::unique_ptr<AppendFile> open_own_log(const std::string& name) override {
    return inner_.open_own_log(name);
  }
  std::unique_ptr<WholeFile> read_whole(const std::string& name,
                                        std::size_t most) override {
    return inner_.read_whole(name, most);
  }
  std::unique_ptr<WholeFile> read_named_file(const std::string& name,
                                             std::size_t most) override {
    return inner_.read_named_file(name, most);
  }
  bool exists(const std::string& name) const override {
    return inner_.exists(name);
  }
  bool folder_exists(const std::string& name) const override {
    return inner_.folder_exists(name);
  }
  void replace(const std::string& name,
               std::span<const std::uint8_t> bytes) override {
    inner_.replace(name, bytes);
  }
  void replace_owner_only(const std::string& name,
                          std::span<const std::uint8_t> bytes) override {
    inner_.replace_owner_only(name, bytes);
  }
  std::optional<FileSharing> sharing(const std::string& name) const override {
    return inner_.sharing(name);
  }
  void make_folder(const std::string& name) override {
    inner_.make_folder(name);
  }
  void rename(const std::string& from, const std::string& to) override {
    inner_.rename(from, to);
  }
  void remove(const std::string& name) override { inner_.remove(name); }
  void make_read_only(const std::string& name) override {
    inner_.make_read_only(name);
  }
  void make_owner_only_folder(const std::string& name) override {
    inner_.make_owner_only_folder(name);
  }
  std::optional<FileKind> kind_of(const std::string& name) const override {
    return inner_.kind_of(name);
  }
  std::optional<FileIdentity> identity(const std::string& name) const override {
    return inner_.identity(name);
  }
  std::vector<std::string> files_in(const std::string& folder) const override {
    return inner_.files_in(folder);
  }
  std::optional<Standing> standing(const std::string& name) const override {
    return inner_.standing(name);
  }
  std::vector<std::string> names_in(const std::string& folder) const override {
    return inner_.names_in(folder);
  }
  std::optional<std::string> own_folder_name() const override {
    return inner_.own_folder_name();
  }
  std::string user_name() const override { return inner_.user_name(); }
  void begin_save() override { inner_.begin_save(); }
  void end_save() override { inner_.end_save(); }
  void abandon_save() override { inner_.abandon_save(); }
  std::unique_ptr<WholeFile> read_small_file(const std::string& name,
                                             std::size_t most) override {
    return inner_.read_small_file(name, most);
  }
  void make_new_folder(const std::string& name) override {
    inner_.make_new_folder(name);
  }

 protected:
  Storage& inner() { return inner_; }

 private:
  Storage& inner_;
};

}  // namespace tallix::testing

/*
 * Keeps each file as a byte vector in a map under its lower-cased name and hands out file objects
 * that work directly on that vector. A write through one handle is therefore seen at once by other
 * handles, by find and by later opens. Entries are never erased and map nodes do not move, so
 * these references hold as long as the storage does.
 */
#include "support/memory_storage.hpp"

#include <algorithm>

#include "common/machine/error_stop.hpp"

namespace tallix::testing {

namespace {

std::string key(std::string name) {
  // Only A to Z are folded, any other byte must match exactly: "TALLIX.dat" and "tallix.DAT" share
  // one entry.
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

class MemoryFile final : public StoredFile {
 public:
  MemoryFile(std::vector<std::uint8_t>& bytes, bool writable)
      : bytes_(bytes), writable_(writable) {}

  std::size_t read_at(std::uint64_t offset,
                      std::span<std::uint8_t> out) override {
    // This also keeps the subtraction below from wrapping. With 100 bytes held, 10 asked for at
    // offset 96 give 4.
    if (offset >= bytes_.size()) return 0;
    const std::size_t count =
        std::min<std::size_t>(out.size(), bytes_.size() - offset);
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), count,
                out.begin());
    return count;
  }

  void write_at(std::uint64_t offset,
                std::span<const std::uint8_t> bytes) override {
    if (!writable_) throw ErrorStop(StopKind::kWriteProtect);
    // A write past the end fills the gap with zeros: 4 bytes at offset 20 of a 10-byte file make
    // it 24 long, with bytes 10 to 19 zero.
    if (offset + bytes.size() > bytes_.size()) {
      bytes_.resize(offset + bytes.size(), 0);
    }
    std::copy(bytes.begin(), bytes.end(),
              bytes_.begin() + static_cast<std::ptrdiff_t>(offset));
  }

  void sync() override {}

 private:
  std::vector<std::uint8_t>& bytes_;
  bool writable_;
};

class MemoryAppendFile final : public AppendFile {
 public:
  explicit MemoryAppendFile(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  void append(std::span<const std::uint8_t> bytes) override {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  }
  void sync() override {}

 private:
  std::vector<std::uint8_t>& bytes_;
};

}  // namespace

std::unique_ptr<StoredFile> MemoryStorage::open(const std::string& name,
                                                const OpenOptions& options) {
  const std::string k = key(name);
  // A name with a slash needs its folder added first: "Data/X.dat" looks for "data", even when the
  // file itself was already put.
  const std::size_t slash = k.rfind('/');
  if (slash != std::string::npos && !folders_.contains(k.substr(0, slash))) {
    throw ErrorStop(StopKind::kTooManyFiles, name);
  }
  auto found = files_.find(k);
  if (found == files_.end()) {
    if (options.creation == Creation::kMustExist) return nullptr;
    found = files_.emplace(k, std::vector<std::uint8_t>{}).first;
  }
  return std::make_unique<MemoryFile>(found->second,
                                      options.access == Access::kReadWrite);
}

std::unique_ptr<AppendFile> MemoryStorage::open_to_append(
    const std::string& name) {
  // A missing file is created empty here, and unlike open no folder is looked for.
  return std::make_unique<MemoryAppendFile>(files_[key(name)]);
}

bool MemoryStorage::folder_exists(const std::string& name) const {
  return folders_.contains(key(name));
}

void MemoryStorage::replace(const std::string& name,
                            std::span<const std::uint8_t> bytes) {
  // The same vector is refilled, so handles already open see the new contents.
  files_[key(name)].assign(bytes.begin(), bytes.end());
}

void MemoryStorage::make_folder(const std::string& name) { add_folder(name); }

void MemoryStorage::put(const std::string& name,
                        std::vector<std::uint8_t> bytes) {
  files_[key(name)] = std::move(bytes);
}

void MemoryStorage::add_folder(const std::string& name) {
  folders_.insert(key(name));
}

const std::vector<std::uint8_t>* MemoryStorage::find(
    const std::string& name) const {
  const auto found = files_.find(key(name));
  return found == files_.end() ? nullptr : &found->second;
}

}  // namespace tallix::testing

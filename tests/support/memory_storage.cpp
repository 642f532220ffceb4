/*
 * Keeps a whole tree of files and folders in containers keyed by the lower-cased full name.
 * Opening a file hands out a thin view over the stored bytes, so a write through it shows at once
 * in find(), standing() and later opens. Folders are plain names with no link to their contents:
 * renaming, removing and listing find what lies inside by comparing name prefixes. The spellings
 * play no part in finding a name and only give it back in a listing.
 */
#include "support/memory_storage.hpp"

#include <algorithm>

#include "common/machine/error_stop.hpp"

namespace tallix::testing {

namespace {

// Folds A to Z alone and neither adds nor drops a byte, so a key is as long as its name, which
// names_in() depends on. "B/TLtran.DAT" becomes "b/tltran.dat".
std::string key(std::string name) {
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

// Borrows the vector held in files_, so a view must not be used once remove() or rename() has
// taken its entry away. Adding other files leaves it valid, since map entries stay in place.
class MemoryFile final : public StoredFile {
 public:
  MemoryFile(std::vector<std::uint8_t>& bytes, bool writable)
      : bytes_(bytes), writable_(writable) {}

  std::size_t read_at(std::uint64_t offset,
                      std::span<std::uint8_t> out) override {
    if (offset >= bytes_.size()) return 0;
    // A read across the end is cut short: with 10 bytes stored, 4 asked for at offset 8 give 2.
    // The return above keeps the subtraction from wrapping around.
    const std::size_t count =
        std::min<std::size_t>(out.size(), bytes_.size() - offset);
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), count,
                out.begin());
    return count;
  }

  void write_at(std::uint64_t offset,
                std::span<const std::uint8_t> bytes) override {
    // A file opened read only is refused here, at the write, not at the opening.
    if (!writable_) throw ErrorStop(StopKind::kWriteProtect);
    // Writing past the end fills the gap with zeros: 2 bytes at offset 6 of a 4-byte file make it
    // 8 long, with bytes 4 and 5 zero.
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
  const std::size_t slash = k.rfind('/');
  // Only the direct parent is looked up, and a name without a slash needs no folder.
  if (slash != std::string::npos && !folders_.contains(k.substr(0, slash))) {
    throw ErrorStop(StopKind::kTooManyFiles, name);
  }
  auto found = files_.find(k);
  if (found == files_.end()) {
    // A missing file that must exist is told by null, whereas a missing folder throws.
    if (options.creation == Creation::kMustExist) return nullptr;
    found = files_.emplace(k, std::vector<std::uint8_t>{}).first;
    spell(name);
  }
  return std::make_unique<MemoryFile>(found->second,
                                      options.access == Access::kReadWrite);
}

std::unique_ptr<AppendFile> MemoryStorage::open_to_append(
    const std::string& name) {
  // The subscript makes an empty file when the name is new.
  return std::make_unique<MemoryAppendFile>(files_[key(name)]);
}

bool MemoryStorage::folder_exists(const std::string& name) const {
  return folders_.contains(key(name));
}

void MemoryStorage::replace(const std::string& name,
                            std::span<const std::uint8_t> bytes) {
  files_[key(name)].assign(bytes.begin(), bytes.end());
  spell(name);
}

void MemoryStorage::make_folder(const std::string& name) { add_folder(name); }

bool MemoryStorage::exists(const std::string& name) const {
  const std::string k = key(name);
  return files_.contains(k) || folders_.contains(k);
}

namespace {

// Whether `name` is `folder` itself or lies inside it.
bool at_or_under(const std::string& name, const std::string& folder) {
  // The slash keeps "books2" from counting as inside "books".
  return name == folder || name.starts_with(folder + "/");
}

std::string moved_name(const std::string& name, const std::string& from,
                       const std::string& to) {
  // Needs a name at or under `from`: "a/x" moved from "a" to "b" is "b" followed by "/x".
  return to + name.substr(from.size());
}

template <typename Value>
void move_under(std::map<std::string, Value>& names, const std::string& from,
                const std::string& to) {
  // Gathered apart, because entries inserted during the pass could be tested and moved again, as
  // when "a" moves to "a/b".
  std::map<std::string, Value> moved;
  std::erase_if(names, [&](auto& entry) {
    if (!at_or_under(entry.first, from)) return false;
    moved.emplace(moved_name(entry.first, from, to), std::move(entry.second));
    return true;
  });
  // merge() leaves an entry already standing under the new name as it is, so rename() clears the
  // target first.
  names.merge(moved);
}

void move_under(std::set<std::string>& names, const std::string& from,
                const std::string& to) {
  std::set<std::string> moved;
  std::erase_if(names, [&](const std::string& name) {
    if (!at_or_under(name, from)) return false;
    moved.insert(moved_name(name, from, to));
    return true;
  });
  names.merge(moved);
}

template <typename Value>
void erase_under(std::map<std::string, Value>& names,
                 const std::string& folder) {
  std::erase_if(names, [&](const auto& entry) {
    return at_or_under(entry.first, folder);
  });
}

void erase_under(std::set<std::string>& names, const std::string& folder) {
  std::erase_if(names, [&](const std::string& name) {
    return at_or_under(name, folder);
  });
}

}  // namespace

void MemoryStorage::rename(const std::string& from, const std::string& to) {
  const std::string f = key(from);
  const std::string t = key(to);
  if (!exists(from)) throw ErrorStop(StopKind::kTooManyFiles, from);
  // A file at the target is replaced, but a folder there stops the rename before anything has
  // changed.
  if (folders_.contains(t)) throw ErrorStop(StopKind::kWriteProtect, to);
  files_.erase(t);
  standings_.erase(t);
  move_under(files_, f, t);
  move_under(folders_, f, t);
  move_under(standings_, f, t);
  // The loops below spell the moved entries anew, so they must run after the moves. With "OLD"
  // renamed to "New", the key "new/a.dat" is spelled "New/a.dat".
  erase_under(spellings_, f);
  for (const std::string& name : folders_) {
    if (at_or_under(name, t))
      spellings_.emplace(name, to + name.substr(t.size()));
  }
  for (const auto& [name, bytes] : files_) {
    if (at_or_under(name, t))
      spellings_.emplace(name, to + name.substr(t.size()));
  }
}

// A folder takes its contents with it, and a name that is not there passes without an error.
void MemoryStorage::remove(const std::string& name) {
  const std::string k = key(name);
  erase_under(files_, k);
  erase_under(folders_, k);
  erase_under(standings_, k);
  erase_under(spellings_, k);
}

std::optional<Standing> MemoryStorage::standing(const std::string& name) const {
  const std::string k = key(name);
  if (!exists(name)) return std::nullopt;
  Standing found;
  // A standing set by stand_as() wins over the plain folder kind; a file's size is still taken
  // from its bytes below.
  if (const auto set = standings_.find(k); set != standings_.end()) {
    found = set->second;
  } else if (folders_.contains(k)) {
    found.kind = FileKind::kFolder;
  }
  if (const auto file = files_.find(k); file != files_.end()) {
    found.size = file->second.size();
  }
  return found;
}

std::vector<std::string> MemoryStorage::names_in(
    const std::string& folder) const {
  const std::string k = key(folder);
  // The top folder "." needs no entry in folders_, and its names carry no prefix.
  const std::string prefix = k == "." ? std::string() : k + "/";
  if (!prefix.empty() && !folders_.contains(k)) return {};
  std::set<std::string> names;
  const auto take = [&](const std::string& name) {
    if (!name.starts_with(prefix)) return;
    const std::string rest = name.substr(prefix.size());
    // Leaves out whatever lies deeper than one level; a subfolder is listed by its own entry.
    if (rest.empty() || rest.find('/') != std::string::npos) return;
    const auto spelled = spellings_.find(name);
    // The tail of the spelling has the length of the key's tail: for "b/tltran.dat" in "b" that is
    // 10, which cuts "TLtran.DAT" from "B/TLtran.DAT".
    names.insert(
        spelled == spellings_.end()
            ? rest
            : spelled->second.substr(spelled->second.size() - rest.size()));
  };
  for (const auto& [name, bytes] : files_) take(name);
  for (const std::string& name : folders_) take(name);
  return {names.begin(), names.end()};
}

// Creates no file or folder: standing() answers with nothing until the name exists.
void MemoryStorage::stand_as(const std::string& name, Standing standing) {
  standings_[key(name)] = std::move(standing);
}

// Asks for no parent folder, unlike open().
void MemoryStorage::put(const std::string& name,
                        std::vector<std::uint8_t> bytes) {
  files_[key(name)] = std::move(bytes);
  spell(name);
}

void MemoryStorage::add_folder(const std::string& name) {
  folders_.insert(key(name));
  spell(name);
}

void MemoryStorage::spell(const std::string& name) {
  // emplace() does nothing for a known key, so the first spelling stays until a rename or removal
  // drops it.
  spellings_.emplace(key(name), name);
}

// The pointer leads to the stored bytes themselves and follows later writes; it is null for a
// folder or an unknown name.
const std::vector<std::uint8_t>* MemoryStorage::find(
    const std::string& name) const {
  const auto found = files_.find(key(name));
  return found == files_.end() ? nullptr : &found->second;
}

}  // namespace tallix::testing

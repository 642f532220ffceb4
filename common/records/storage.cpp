/*
 * Gives the plain forms of the storage operations, built on the few that each storage must supply:
 * open, open_to_append, folder_exists and replace. A question that a plain storage cannot answer
 * gets none or an empty result, and a change it cannot make is an error stop. The forms call one
 * another through virtual methods: open_own_log, read_small_file and make_new_folder ask
 * standing(), which asks exists(), which asks sharing(). Overriding one of these therefore changes
 * the answers of those above it.
 */
#include "common/records/storage.hpp"

#include <algorithm>
#include <vector>

#include "common/machine/error_stop.hpp"

namespace tallix {

namespace {

// Owns the bytes, so the span it hands out stays good only as long as this object lives.
class BytesInMemory final : public WholeFile {
 public:
  explicit BytesInMemory(std::vector<std::uint8_t> bytes)
      : bytes_(std::move(bytes)) {}
  std::span<const std::uint8_t> bytes() const override { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace

// HeldRange pairs each hold with a release over the same range, so a storage that overrides one of
// these needs the other as well.
void StoredFile::hold(std::uint64_t, std::uint64_t, Holding) {}

void StoredFile::release(std::uint64_t, std::uint64_t) {}

std::unique_ptr<WholeFile> Storage::read_named_file(const std::string& name,
                                                    std::size_t most) {
  return read_whole(name, most);
}

std::unique_ptr<WholeFile> Storage::read_whole(const std::string& name,
                                               std::size_t most) {
  // Opening with kMustExist keeps a read from creating the file, and a missing one comes back as
  // null.
  const std::unique_ptr<StoredFile> file =
      open(name, OpenOptions{Creation::kMustExist, Access::kReadOnly});
  if (file == nullptr) return nullptr;
  // Declared after the file, so it is destroyed first and the range is released while the file is
  // still open.
  const HeldRange held(*file, 0, 0, Holding::kToRead);
  constexpr std::size_t kPart = 64 * 1024;
  std::vector<std::uint8_t> bytes;
  while (bytes.size() < most) {
    const std::size_t had = bytes.size();
    const std::size_t part = std::min(kPart, most - had);
    // Grows by a full part, then shrinks to what was really read. With a limit of 100000 and a
    // file of 70000 bytes, the parts asked for are 65536 and 34464; the second gets 4464 and ends
    // the loop. A limit of 0 gives an empty file, not null.
    bytes.resize(had + part);
    const std::size_t got =
        file->read_at(had, std::span(bytes).subspan(had, part));
    bytes.resize(had + got);
    if (got < part) break;
  }
  return std::make_unique<BytesInMemory>(std::move(bytes));
}

std::unique_ptr<AppendFile> Storage::try_open_to_append(
    const std::string& name) {
  return open_to_append(name);
}

std::string refused_own_file(const std::string& name,
                             const Standing& standing) {
  // The link test must come first: a link's kind is given as kRegular, so the next test would let
  // it pass.
  if (standing.link) return name + " is a link";
  if (standing.kind != FileKind::kRegular) {
    return name + " is " + file_kind_name(standing.kind) +
           ", not a regular file";
  }
  if (!standing.users_own) return name + " belongs to " + standing.owner;
  return {};
}

std::unique_ptr<AppendFile> Storage::open_own_log(const std::string& name) {
  // A name with nothing behind it passes, and open_to_append then creates the log.
  if (const std::optional<Standing> found = standing(name)) {
    if (const std::string why = refused_own_file(name, *found); !why.empty()) {
      throw ErrorStop(StopKind::kBadFileName, why);
    }
  }
  return open_to_append(name);
}

void Storage::append(const std::string& name,
                     std::span<const std::uint8_t> bytes) {
  const std::unique_ptr<AppendFile> file = open_to_append(name);
  file->append(bytes);
  file->sync();
}

const char* file_kind_name(FileKind kind) {
  switch (kind) {
    case FileKind::kRegular:
      return "a regular file";
    case FileKind::kFolder:
      return "a folder";
    case FileKind::kPipe:
      return "a FIFO";
    case FileKind::kDevice:
      return "a device";
    // Leaves the switch for the return below it, so the function gives a text on every path.
    case FileKind::kSocket:
      break;
  }
  return "a socket";
}

void Storage::replace_as_made(
    const std::string& name, const std::function<void(const PutBytes&)>& make) {
  // Nothing reaches replace() until make has returned, so an error stop inside it leaves the old
  // file untouched. Each piece is copied, so make may reuse its own buffer for the next.
  std::vector<std::uint8_t> bytes;
  make([&bytes](std::span<const std::uint8_t> piece) {
    bytes.insert(bytes.end(), piece.begin(), piece.end());
  });
  replace(name, bytes);
}

void Storage::replace_owner_only(const std::string& name,
                                 std::span<const std::uint8_t> bytes) {
  replace(name, bytes);
}

std::optional<FileSharing> Storage::sharing(const std::string&) const {
  return std::nullopt;
}

void Storage::make_owner_only_folder(const std::string& name) {
  make_folder(name);
}

std::optional<FileKind> Storage::kind_of(const std::string&) const {
  return std::nullopt;
}

std::optional<FileIdentity> Storage::identity(const std::string&) const {
  return std::nullopt;
}

std::vector<std::string> Storage::files_in(const std::string&) const {
  return {};
}

std::optional<Standing> Storage::standing(const std::string& name) const {
  if (!exists(name) && !folder_exists(name)) return std::nullopt;
  Standing found;
  // A folder is settled first, and a kind that cannot be told counts as a regular file. Size,
  // owner and link keep their defaults, so the size here is 0 whatever the file holds.
  found.kind = folder_exists(name) ? FileKind::kFolder
                                   : kind_of(name).value_or(FileKind::kRegular);
  return found;
}

std::vector<std::string> Storage::names_in(const std::string&) const {
  return {};
}

std::string Storage::user_name() const { return {}; }
std::unique_ptr<WholeFile> Storage::read_small_file(const std::string& name,
                                                    std::size_t most) {
  const std::optional<Standing> found = standing(name);
  if (!found) return nullptr;
  if (found->link || found->kind != FileKind::kRegular || !found->users_own ||
      found->size > most) {
    throw ErrorStop(StopKind::kBadFileName,
                    name + ": not a small file of this user's");
  }
  // Asking for one byte more than allowed tells a file that just fits from one too long. With a
  // limit of 100, a file of 100 bytes passes, while a longer one yields 101 and stops. This
  // matters because standing() may report a size of 0.
  std::unique_ptr<WholeFile> whole = read_whole(name, most + 1);
  if (whole != nullptr && whole->bytes().size() > most) {
    throw ErrorStop(StopKind::kBadFileName,
                    name + ": not a small file of this user's");
  }
  return whole;
}

void Storage::make_new_folder(const std::string& name) {
  // Has to be asked before make_folder(), which quietly accepts a folder that exists.
  if (standing(name)) {
    throw ErrorStop(StopKind::kBadFileName, name + ": already there");
  }
  make_folder(name);
}

void Storage::make_folder(const std::string& name) {
  if (!folder_exists(name)) {
    throw ErrorStop(StopKind::kTooManyFiles, name + ": no folder can be made");
  }
}

void Storage::rename(const std::string& from, const std::string& /*to*/) {
  throw ErrorStop(StopKind::kWriteProtect, from + ": cannot be renamed");
}

void Storage::remove(const std::string& name) {
  throw ErrorStop(StopKind::kWriteProtect, name + ": cannot be removed");
}

bool Storage::exists(const std::string& name) const {
  // A storage that overrides neither this nor sharing() reports no file as existing, so standing()
  // then finds folders only.
  return sharing(name).has_value();
}

void Storage::make_read_only(const std::string& /*name*/) {}

std::optional<std::string> Storage::own_folder_name() const {
  return std::nullopt;
}

}  // namespace tallix

/*
 * Answers each request by putting the folder's name in front of the file's and asking the outer
 * storage. Whatever would write stops here with an error stop that names the full path, so the
 * outer storage never sees it. The outer storage is held by reference and has to outlive this
 * object.
 */
#include "common/records/folder_within.hpp"

#include <utility>

namespace tallix {

FolderWithin::FolderWithin(Storage& outer, std::string folder)
    : outer_(outer), folder_(std::move(folder)) {}

std::string FolderWithin::inside(const std::string& name) const {
  // An empty name and "." both mean the folder itself, so files_in(".") lists the folder; with
  // folder "A", the name "B" becomes "A/B".
  if (name.empty() || name == ".") return folder_;
  return folder_ + "/" + name;
}

std::unique_ptr<StoredFile> FolderWithin::open(const std::string& name,
                                               const OpenOptions& options) {
  if (options.access != Access::kReadOnly) {
    throw ErrorStop(StopKind::kWriteProtect, inside(name));
  }
  // The caller's creation option is dropped: even a read-only open that asks for a missing file to
  // be made must not add one to this folder.
  return outer_.open(inside(name),
                     OpenOptions{Creation::kMustExist, Access::kReadOnly});
}

std::unique_ptr<AppendFile> FolderWithin::open_to_append(
    const std::string& name) {
  throw ErrorStop(StopKind::kWriteProtect, inside(name));
}

std::unique_ptr<WholeFile> FolderWithin::read_whole(const std::string& name,
                                                    std::size_t most) {
  return outer_.read_whole(inside(name), most);
}

bool FolderWithin::exists(const std::string& name) const {
  return outer_.exists(inside(name));
}

bool FolderWithin::folder_exists(const std::string& name) const {
  return outer_.folder_exists(inside(name));
}

void FolderWithin::replace(const std::string& name,
                           std::span<const std::uint8_t>) {
  throw ErrorStop(StopKind::kWriteProtect, inside(name));
}

std::optional<FileSharing> FolderWithin::sharing(
    const std::string& name) const {
  return outer_.sharing(inside(name));
}

std::optional<FileKind> FolderWithin::kind_of(const std::string& name) const {
  return outer_.kind_of(inside(name));
}

std::optional<FileIdentity> FolderWithin::identity(
    const std::string& name) const {
  return outer_.identity(inside(name));
}

std::vector<std::string> FolderWithin::files_in(
    const std::string& folder) const {
  return outer_.files_in(inside(folder));
}

std::optional<Standing> FolderWithin::standing(const std::string& name) const {
  return outer_.standing(inside(name));
}

std::vector<std::string> FolderWithin::names_in(
    const std::string& folder) const {
  return outer_.names_in(inside(folder));
}

}  // namespace tallix

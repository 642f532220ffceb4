/*
 * Looks at what stands at the folder and at the paths in it that an export would write, and words
 * the first obstacle found, naming its path.
 */
#include "figures/export/export_folder.hpp"

#include <optional>

#include "common/records/storage.hpp"

namespace tallix {

std::string export_folder_refusal(const Storage& storage,
                                  const std::string& folder,
                                  const std::vector<std::string>& names) {
  const std::optional<Standing> standing = storage.standing(folder);
  // With no folder there are no files in it to look at either, so the empty answer lets the export
  // go on.
  if (!standing) return {};
  if (standing->link) return folder + " is a link, not a folder";
  if (!standing->users_own) return folder + " belongs to another user";
  if (standing->kind != FileKind::kFolder) return folder + " is not a folder";
  for (const std::string& name : names) {
    const std::string path = folder + "/" + name;
    const std::optional<Standing> file = storage.standing(path);
    if (!file) continue;
    if (file->link) return path + " is a link";
    // Asked before the owner, so another user's FIFO is told as a FIFO.
    if (file->kind != FileKind::kRegular && file->kind != FileKind::kFolder) {
      return path + " is " + file_kind_name(file->kind);
    }
    if (!file->users_own) return path + " belongs to another user";
  }
  return {};
}

}  // namespace tallix

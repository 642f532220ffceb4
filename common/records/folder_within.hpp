#pragma once

#include <string>

#include "common/records/storage.hpp"

namespace tallix {

// The files of a folder inside another storage's folder, to read only: a
// closed year (YEAR-YYYY/) read as books of their own. Every name is the
// same name inside that folder; whatever would write (a file opened to
// write or to append, a replace) is the error stop "Disk Write Protect",
// since a closed year's files are kept as they were closed.
class FolderWithin final : public Storage {
 public:
  FolderWithin(Storage& outer, std::string folder);

  std::unique_ptr<StoredFile> open(const std::string& name,
                                   const OpenOptions& options) override;
  std::unique_ptr<AppendFile> open_to_append(const std::string& name) override;
  std::unique_ptr<WholeFile> read_whole(const std::string& name,
                                        std::size_t most) override;
  bool exists(const std::string& name) const override;
  bool folder_exists(const std::string& name) const override;
  void replace(const std::string& name,
               std::span<const std::uint8_t> bytes) override;
  std::optional<FileSharing> sharing(const std::string& name) const override;
  std::optional<FileKind> kind_of(const std::string& name) const override;
  std::optional<FileIdentity> identity(const std::string& name) const override;
  std::vector<std::string> files_in(const std::string& folder) const override;
  std::optional<Standing> standing(const std::string& name) const override;
  std::vector<std::string> names_in(const std::string& folder) const override;

 private:
  std::string inside(const std::string& name) const;
  Storage& outer_;
  std::string folder_;
};

}  // namespace tallix

#pragma once

#include <string>

#include "common/records/storage.hpp"

namespace tallix {

// Files in and below the current folder, reached through POSIX calls. Each
// operating-system failure becomes the error stop the user would have met on
// the old machine (no space left is "Disk full", a read-only file or file
// system "Disk Write Protect", and so on), with the system's own words and
// the file's name as its second line.
// How a name asked for is found on the disk.
enum class NameMatching {
  kWithoutCase,  // the books' own files, as the old disks matched them
  kExact,        // a name the user typed for a file of their own
};

class PosixStorage final : public Storage {
 public:
  // Names are taken inside `base` (the current folder unless told).
  explicit PosixStorage(std::string base = ".",
                        NameMatching matching = NameMatching::kWithoutCase)
      : base_(std::move(base)), matching_(matching) {}

  std::unique_ptr<StoredFile> open(const std::string& name,
                                   const OpenOptions& options) override;
  std::unique_ptr<AppendFile> open_to_append(const std::string& name) override;
  std::unique_ptr<AppendFile> try_open_to_append(
      const std::string& name) override;
  std::unique_ptr<AppendFile> open_own_log(const std::string& name) override;
  std::unique_ptr<WholeFile> read_whole(const std::string& name,
                                        std::size_t most) override;
  std::unique_ptr<WholeFile> read_named_file(const std::string& name,
                                             std::size_t most) override;
  bool exists(const std::string& name) const override;
  bool folder_exists(const std::string& name) const override;
  void replace(const std::string& name,
               std::span<const std::uint8_t> bytes) override;
  void replace_as_made(
      const std::string& name,
      const std::function<void(const PutBytes&)>& make) override;
  void replace_owner_only(const std::string& name,
                          std::span<const std::uint8_t> bytes) override;
  void make_folder(const std::string& name) override;
  void rename(const std::string& from, const std::string& to) override;
  void remove(const std::string& name) override;
  void make_read_only(const std::string& name) override;
  void make_owner_only_folder(const std::string& name) override;
  std::optional<FileSharing> sharing(const std::string& name) const override;
  std::optional<FileKind> kind_of(const std::string& name) const override;
  std::optional<FileIdentity> identity(const std::string& name) const override;
  std::vector<std::string> files_in(const std::string& folder) const override;
  std::optional<Standing> standing(const std::string& name) const override;
  std::vector<std::string> names_in(const std::string& folder) const override;
  std::optional<std::string> own_folder_name() const override;
  std::string user_name() const override;
  std::unique_ptr<WholeFile> read_small_file(const std::string& name,
                                             std::size_t most) override;
  void make_new_folder(const std::string& name) override;

 private:
  // The path of a name on the disk.
  std::string path_of(const std::string& name) const;
  std::unique_ptr<AppendFile> open_append_file(const std::string& name,
                                               bool wait);

  std::string base_;
  NameMatching matching_;
};

// The error stop for a failed operation on a file (a FileFailure, which
// says whether the file was being created).
[[noreturn]] void stop_for_errno(int error, const std::string& name,
                                 bool creating = false);

// The name as it stands on disk: each part matched without regard to case
// when no part of exactly that spelling exists. Parts not found keep the
// spelling asked for.
std::string find_without_case(const std::string& base, const std::string& name);

}  // namespace tallix

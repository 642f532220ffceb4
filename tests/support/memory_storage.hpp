#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/records/storage.hpp"

namespace tallix::testing {

// Files held in memory, names matched without case: fast enough to run a
// whole program thousands of times a second over arbitrary data.
class MemoryStorage final : public Storage {
 public:
  std::unique_ptr<StoredFile> open(const std::string& name,
                                   const OpenOptions& options) override;
  std::unique_ptr<AppendFile> open_to_append(const std::string& name) override;
  bool folder_exists(const std::string& name) const override;
  void replace(const std::string& name,
               std::span<const std::uint8_t> bytes) override;
  void make_folder(const std::string& name) override;
  bool exists(const std::string& name) const override;
  void rename(const std::string& from, const std::string& to) override;
  void remove(const std::string& name) override;
  std::optional<Standing> standing(const std::string& name) const override;
  std::vector<std::string> names_in(const std::string& folder) const override;

  void put(const std::string& name, std::vector<std::uint8_t> bytes);
  void add_folder(const std::string& name);
  const std::vector<std::uint8_t>* find(const std::string& name) const;
  // How a name stands, as another user or a link would leave it: the
  // standing() of that name from now on (its size stays the bytes').
  void stand_as(const std::string& name, Standing standing);

 private:
  std::map<std::string, std::vector<std::uint8_t>> files_;
  std::set<std::string> folders_;
  std::map<std::string, Standing> standings_;
  // Each name as it was first spelled, for the listings.
  std::map<std::string, std::string> spellings_;
  void spell(const std::string& name);
};

}  // namespace tallix::testing

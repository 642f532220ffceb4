// The base of the test storages hands every call to the storage it wraps:
// none falls back to a plain form of Storage, which answers less (no links,
// no owner, no listing) or refuses (no rename, no removal).

#include "support/forwarding_storage.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/memory_storage.hpp"
#include "support/program_fixture.hpp"

namespace tallix::testing {
namespace {

// Each name is followed by one blank, so a different order gives a different text. An empty list
// gives an empty text, which the test below refuses.
std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += name + " ";
  return text;
}

std::string standing_text(const std::optional<Standing>& standing) {
  if (!standing) return "none";
  return std::string(standing->link ? "link " : "") +
         file_kind_name(standing->kind) + (standing->users_own ? " own" : "") +
         " " + standing->owner + " " + std::to_string(standing->size);
}

// A folder with a file, a folder and a link to the file.
struct LinkedFolder {
  // The members are built before this body runs, folder first because the storage takes its path.
  // The storage is therefore opened on an empty folder, and the entries appear in it afterwards.
  LinkedFolder() {
    write_file(folder / "A.DAT", bytes_of("abc"));
    ::chmod((folder / "A.DAT").c_str(), 0644);
    std::filesystem::create_directory(folder / "SUB");
    // The target is resolved from the link's own folder, so the bare name reaches the A.DAT beside
    // it wherever the temporary folder lies.
    std::filesystem::create_symlink("A.DAT", folder / "LINK");
  }
  TempFolder folder;
  PosixStorage posix{folder.path().string()};
};

TEST(ForwardingStorage, EveryAnswerIsTheInnerStorages) {
  LinkedFolder books;
  ForwardingStorage forwarding(books.posix);
  struct Case {
    const char* what;
    std::function<std::string(Storage&)> answer;
  };
  const Case cases[] = {
      {"standing of a link",
       [](Storage& s) { return standing_text(s.standing("LINK")); }},
      {"standing of a folder",
       [](Storage& s) { return standing_text(s.standing("SUB")); }},
      {"kind",
       [](Storage& s) {
         return std::string(file_kind_name(s.kind_of("SUB").value()));
       }},
      {"identity",
       [](Storage& s) {
         return std::to_string(s.identity("LINK").value().inode) + " " +
                std::to_string(s.identity("A.DAT").value().inode);
       }},
      {"files", [](Storage& s) { return joined(s.files_in(".")); }},
      {"names", [](Storage& s) { return joined(s.names_in(".")); }},
      {"own folder", [](Storage& s) { return s.own_folder_name().value(); }},
      {"user", [](Storage& s) { return s.user_name(); }},
      {"sharing",
       [](Storage& s) {
         return std::to_string(s.sharing("A.DAT").value().others_read);
       }},
      {"a small file through a link",
       [](Storage& s) {
         // A refusal is turned into its detail text, so that reading and refusing are both answers
         // that can be compared.
         try {
           s.read_small_file("LINK", 10);
           return std::string("read");
         } catch (const ErrorStop& stop) {
           return stop.detail();
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string inner = c.answer(books.posix);
    // Two empty answers would agree and show nothing, so each question must have something to say
    // about these books.
    EXPECT_FALSE(inner.empty());
    EXPECT_EQ(c.answer(forwarding), inner);
  }
}

// Only the permission bits are kept. A path that cannot be examined gives 0, which matches neither
// 0400 nor 0700, so a missing entry fails those cases.
mode_t mode_of(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return 0;
  return status.st_mode & 0777;
}

TEST(ForwardingStorage, EveryChangeIsTheInnerStorages) {
  struct Case {
    const char* what;
    std::function<void(Storage&)> change;
    std::function<bool(const TempFolder&)> done;
  };
  const Case cases[] = {
      {"rename", [](Storage& s) { s.rename("A.DAT", "B.DAT"); },
       [](const TempFolder& f) {
         return std::filesystem::exists(f / "B.DAT") &&
                !std::filesystem::exists(f / "A.DAT");
       }},
      {"remove", [](Storage& s) { s.remove("SUB"); },
       [](const TempFolder& f) { return !std::filesystem::exists(f / "SUB"); }},
      {"read only", [](Storage& s) { s.make_read_only("A.DAT"); },
       [](const TempFolder& f) { return mode_of(f / "A.DAT") == 0400; }},
      {"an existing folder its owner's only again",
       [](Storage& s) { s.make_owner_only_folder("SUB"); },
       [](const TempFolder& f) { return mode_of(f / "SUB") == 0700; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh books for each case: the rename takes away the A.DAT that a later case makes read
    // only. SUB is then set to 0755, so that 0700 can come only from the change.
    LinkedFolder books;
    ::chmod((books.folder / "SUB").c_str(), 0755);
    ForwardingStorage forwarding(books.posix);
    c.change(forwarding);
    EXPECT_TRUE(c.done(books.folder));
  }
}

// Notes the saves it is asked for.
class NotedSaves final : public ForwardingStorage {
 public:
  using ForwardingStorage::ForwardingStorage;
  void begin_save() override { log.push_back("begin"); }
  void end_save() override { log.push_back("end"); }
  void abandon_save() override { log.push_back("abandon"); }
  std::vector<std::string> log;
};

TEST(ForwardingStorage, ASaveIsTheInnerStoragesSave) {
  MemoryStorage memory;
  NotedSaves noted(memory);
  // Passing noted itself would pick the copy constructor of ForwardingStorage, a closer match for
  // a derived class than Storage&. A copy would not carry the overrides, so the log would miss the
  // saves. The base reference selects the wrapping constructor.
  Storage& inner = noted;
  ForwardingStorage forwarding(inner);
  {
    SaveOfWrites save(forwarding);
    // After finish, leaving the scope adds no "abandon". The second save is left without finish
    // and logs "begin" and "abandon".
    save.finish();
  }
  { SaveOfWrites stopped(forwarding); }
  EXPECT_EQ(noted.log,
            (std::vector<std::string>{"begin", "end", "begin", "abandon"}));
}

}  // namespace
}  // namespace tallix::testing

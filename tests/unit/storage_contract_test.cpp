// What every storage promises, the test storages included: a replaced file
// (whole or made piece by piece) holds the new bytes only, never the old
// ones' tail, and a storage passed
// through a wrapper still tells who may use a file and reads it whole.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/files/posix_storage.hpp"
#include "support/memory_storage.hpp"
#include "support/program_fixture.hpp"
#include "support/recording_storage.hpp"

namespace tallix::testing {
namespace {

std::vector<std::uint8_t> whole(Storage& storage, const std::string& name) {
  const std::unique_ptr<WholeFile> file = storage.read_whole(name, 1 << 20);
  if (file == nullptr) return {};
  return {file->bytes().begin(), file->bytes().end()};
}

TEST(StorageContract, AReplacedFileHoldsTheNewBytesOnly) {
  TempFolder folder;
  PosixStorage posix(folder.path().string());
  PosixStorage under_recording(folder.path().string());
  RecordingStorage recording(under_recording);
  MemoryStorage memory;
  struct Case {
    const char* what;
    Storage& storage;
    const char* name;  // the first two share a folder
  };
  const Case cases[] = {
      {"the file system", posix, "POSIX.DAT"},
      {"a recording storage", recording, "RECORDED.DAT"},
      {"files in memory", memory, "MEMORY.DAT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.storage.replace(c.name, bytes_of("a longer first text"));
    c.storage.replace(c.name, bytes_of("short"));
    EXPECT_EQ(whole(c.storage, c.name), bytes_of("short"));
    // Made piece by piece, it is every piece in turn, and only those.
    c.storage.replace_as_made(c.name, [](const Storage::PutBytes& put) {
      for (const char* piece : {"pie", "", "ces"}) put(bytes_of(piece));
    });
    EXPECT_EQ(whole(c.storage, c.name), bytes_of("pieces"));
  }
}

TEST(StorageContract, ARecordingStorageTellsTheModesOfItsFiles) {
  TempFolder folder;
  PosixStorage posix(folder.path().string());
  RecordingStorage recording(posix);
  write_file(folder / "OPEN.DAT", bytes_of("x"));
  ::chmod((folder / "OPEN.DAT").c_str(), 0644);

  const std::optional<FileSharing> sharing = recording.sharing("OPEN.DAT");
  ASSERT_TRUE(sharing);
  EXPECT_TRUE(sharing->others_read);
  EXPECT_FALSE(sharing->others_write);
  EXPECT_EQ(whole(recording, "OPEN.DAT"), bytes_of("x"));
  EXPECT_EQ(recording.log, std::vector<std::string>{"open OPEN.DAT read only"});
}

}  // namespace
}  // namespace tallix::testing

// What lies beside the books for a year-end close or reopen: a marker, a
// closed year, the folders a close makes, files being replaced. Another
// user's name or a link is named and never used; what a stopped close of
// the user's left is found to be removed; a marker that is no small file is
// never read; the folders a close makes are always new.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "books/generation_record.hpp"
#include "books/year_end.hpp"
#include "books/year_end_standing.hpp"
#include "common/files/posix_storage.hpp"
#include "common/machine/error_stop.hpp"
#include "support/memory_storage.hpp"
#include "support/program_fixture.hpp"

namespace tallix::testing {
namespace {

namespace fs = std::filesystem;

Standing of_another_user() {
  Standing standing;
  standing.users_own = false;
  standing.owner = "mallory";
  return standing;
}

Standing a_link() {
  Standing standing;
  standing.link = true;
  standing.owner = "alice";
  return standing;
}

std::vector<std::string> lines_of(const YearEndStanding& standing) {
  std::vector<std::string> lines;
  for (const StrangeName& odd : standing.strange) {
    lines.push_back(odd.line + " / " + odd.owner);
  }
  return lines;
}

// Books with a closed year in the making, as a close leaves them just
// before its marker, and the marker of that close.
MemoryStorage books_closing_2024() {
  MemoryStorage storage;
  storage.put("TLACTPW.DAT", bytes_of("master"));
  storage.add_folder("B");
  storage.put("B/TALLIX.dat", bytes_of("accounts"));
  for (const char* folder : {"YEAR-2024.new", "YEAR-2024.next"}) {
    storage.add_folder(folder);
    storage.put(std::string(folder) + "/TLACTPW.DAT", bytes_of("kept"));
  }
  storage.put("CLOSING", bytes_of("2024\nB:\n1500\n"));
  return storage;
}

TEST(BesideTheBooks, AnotherUsersOrALinkedNameIsNamedWithItsOwner) {
  struct Case {
    const char* what;
    const char* name;  // stood as `standing`
    Standing standing;
    std::string line;
  };
  const Case cases[] = {
      {"the marker", "CLOSING", of_another_user(),
       "CLOSING is not this user's: remove it, or ask who made it / mallory"},
      {"the marker as a link", "CLOSING", a_link(),
       "CLOSING is a link: remove it, or ask who made it / alice"},
      {"a file in the new year's folder", "YEAR-2024.next/TLACTPW.DAT",
       of_another_user(),
       "YEAR-2024.next/TLACTPW.DAT is not this user's: remove it, or ask who "
       "made it / mallory"},
      {"the closed year's folder itself", "YEAR-2024.new", of_another_user(),
       "YEAR-2024.new is not this user's: remove it, or ask who made it / "
       "mallory"},
      {"the master file under a marker", "TLACTPW.DAT", of_another_user(),
       "TLACTPW.DAT is not this user's: remove it, or ask who made it / "
       "mallory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryStorage storage = books_closing_2024();
    Standing standing = c.standing;
    if (storage.folder_exists(c.name)) standing.kind = FileKind::kFolder;
    storage.stand_as(c.name, standing);
    const YearEndStanding found = year_end_standing(storage);
    EXPECT_EQ(lines_of(found), std::vector<std::string>{c.line});
  }
}

TEST(BesideTheBooks, AMarkerThatIsNoSmallFileIsNamedUnread) {
  struct Case {
    const char* what;
    Standing standing;
    std::size_t size;
    std::string line;
  };
  Standing fifo;
  fifo.kind = FileKind::kPipe;
  fifo.owner = "alice";
  Standing device = fifo;
  device.kind = FileKind::kDevice;
  const Case cases[] = {
      {"a FIFO", fifo, 0,
       "REOPENING is a FIFO, not a marker: remove it, or ask who made it"},
      {"a device", device, 0,
       "REOPENING is a device, not a marker: remove it, or ask who made it"},
      {"larger than a marker", Standing{}, kMarkerMost + 1,
       "REOPENING is too large for a marker: remove it, or ask who made it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryStorage storage;
    storage.put("TLACTPW.DAT", bytes_of("master"));
    std::vector<std::uint8_t> bytes(c.size, '1');
    storage.put("REOPENING", bytes);
    storage.stand_as("REOPENING", c.standing);
    const YearEndStanding found = year_end_standing(storage);
    ASSERT_EQ(found.strange.size(), 1U);
    EXPECT_EQ(found.strange[0].line, c.line);
    EXPECT_FALSE(found.unfinished);
  }
  // Just small enough is a marker, and its close is unfinished.
  MemoryStorage storage;
  std::string text = "1986\n";
  text.resize(kMarkerMost, ' ');
  storage.put("REOPENING", bytes_of(text));
  const YearEndStanding found = year_end_standing(storage);
  EXPECT_TRUE(found.strange.empty());
  EXPECT_TRUE(found.unfinished);
  EXPECT_EQ(unfinished_reopen(storage), 1986);
}

TEST(BesideTheBooks, TheUsersLeftoversOfAnyYearAreFoundAndNoMarkedFolder) {
  MemoryStorage storage = books_closing_2024();
  storage.add_folder("YEAR-2019.new");
  storage.put("YEAR-2019.new/TLACTPW.DAT", bytes_of("old"));
  storage.add_folder("year-2020.next");
  storage.put("TLACTPW.DAT.new-AbC123", bytes_of("half"));
  storage.put("B/TLtran.DAT.new-x9Y8z7", bytes_of("half"));
  storage.put("CLOSING.new-000000", bytes_of("half"));
  // Not what a stopped close or replace leaves: kept.
  storage.put("notes.txt.new-abcdef", bytes_of("mine"));
  storage.put("B/TLtran.DAT.new-abc", bytes_of("mine"));
  storage.add_folder("YEAR-2021");
  storage.add_folder("YEAR-20x1.new");
  const YearEndStanding found = year_end_standing(storage);
  EXPECT_TRUE(found.strange.empty());
  EXPECT_TRUE(found.unfinished);
  std::vector<std::string> leftovers = found.leftovers;
  std::sort(leftovers.begin(), leftovers.end());
  EXPECT_EQ(leftovers,
            (std::vector<std::string>{
                "B/TLtran.DAT.new-x9Y8z7", "CLOSING.new-000000",
                "TLACTPW.DAT.new-AbC123", "YEAR-2019.new", "year-2020.next"}));
  remove_leftovers(storage, found);
  EXPECT_FALSE(storage.folder_exists("YEAR-2019.new"));
  EXPECT_EQ(storage.find("YEAR-2019.new/TLACTPW.DAT"), nullptr);
  EXPECT_NE(storage.find("YEAR-2024.next/TLACTPW.DAT"), nullptr);
  EXPECT_NE(storage.find("notes.txt.new-abcdef"), nullptr);
  EXPECT_NE(storage.find("B/TLtran.DAT.new-abc"), nullptr);

  // Another user's leftover is named, never taken for the user's.
  storage.add_folder("YEAR-2018.next");
  Standing theirs = of_another_user();
  theirs.kind = FileKind::kFolder;
  storage.stand_as("YEAR-2018.next", theirs);
  storage.put("B/TALLIX.dat.new-Zz0000", bytes_of("theirs"));
  storage.stand_as("B/TALLIX.dat.new-Zz0000", of_another_user());
  const YearEndStanding again = year_end_standing(storage);
  EXPECT_EQ(lines_of(again),
            (std::vector<std::string>{
                "YEAR-2018.next is not this user's: remove it, or ask who "
                "made it / mallory",
                "B/TALLIX.dat.new-Zz0000 is not this user's: remove it, or "
                "ask who made it / mallory"}));
  EXPECT_TRUE(again.leftovers.empty());
}

TEST(BesideTheBooks, TheNewestClosedYearComesFromOneListing) {
  MemoryStorage storage;
  EXPECT_EQ(newest_closed_year(storage), std::nullopt);
  for (const char* folder :
       {"YEAR-0000", "YEAR-2019", "year-2026", "YEAR-2027.new", "YEAR-20261"}) {
    storage.add_folder(folder);
  }
  storage.put("YEAR-2030", bytes_of("a file, no closed year"));
  EXPECT_EQ(newest_closed_year(storage), 2026);
  // Another user's folder and a link say nothing of these books.
  storage.add_folder("YEAR-2031");
  Standing theirs = of_another_user();
  theirs.kind = FileKind::kFolder;
  storage.stand_as("YEAR-2031", theirs);
  storage.add_folder("YEAR-2032");
  Standing link;
  link.link = true;
  storage.stand_as("YEAR-2032", link);
  EXPECT_EQ(newest_closed_year(storage), 2026);
}

TEST(BesideTheBooks, TheCountOfClosesIsTenDigits) {
  const auto text = [](std::uint64_t count) {
    const auto bytes = encode_generation(count);
    return std::string(bytes.begin(), bytes.end());
  };
  EXPECT_EQ(text(0), "0000000000");
  EXPECT_EQ(text(42), "0000000042");
  EXPECT_EQ(text(kGenerationLimit), "0000000000");
  EXPECT_EQ(decode_generation(bytes_of("0000000042")), 42U);
  for (const char* bad :
       {"", "000000042", "00000000042", "00000000 2", "-000000042"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(decode_generation(bytes_of(bad)), std::nullopt);
  }
}

// The real file system: a marker that is a link to a device, a FIFO or a
// huge sparse file is refused before a byte of it is read, and at once.
TEST(BesideTheBooks, OnDiskOnlyASmallFileOfTheUsersIsRead) {
  TempFolder folder;
  PosixStorage storage(folder.path().string());
  fs::create_symlink("/dev/zero", folder / "LINKED");
  ASSERT_EQ(::mkfifo((folder / "FIFO").c_str(), 0600), 0);
  {
    const int fd =
        ::open((folder / "SPARSE").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, off_t{3} << 30), 0);
    ::close(fd);
  }
  write_file(folder / "MARKER", bytes_of("2024\nB:\n1500\n"));
  for (const char* name : {"LINKED", "FIFO", "SPARSE"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(storage.read_small_file(name, kMarkerMost), ErrorStop);
  }
  const std::unique_ptr<WholeFile> marker =
      storage.read_small_file("MARKER", kMarkerMost);
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->bytes().size(), 13U);
  EXPECT_EQ(storage.read_small_file("NONE", kMarkerMost), nullptr);
  // Too large by one byte.
  EXPECT_THROW(storage.read_small_file("MARKER", 12), ErrorStop);
}

TEST(BesideTheBooks, ANewFolderIsNeverOneThatWasThere) {
  TempFolder folder;
  PosixStorage storage(folder.path().string());
  fs::create_directory(folder / "elsewhere");
  fs::create_directory_symlink(folder / "elsewhere", folder / "LINKED.next");
  fs::create_directory(folder / "THERE.next");
  write_file(folder / "FILE.next", bytes_of("x"));
  for (const char* name : {"LINKED.next", "THERE.next", "FILE.next"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(storage.make_new_folder(name), ErrorStop);
  }
  storage.make_new_folder("FRESH.next");
  EXPECT_TRUE(fs::is_directory(folder / "FRESH.next"));
  EXPECT_EQ(fs::status(folder / "FRESH.next").permissions() & fs::perms::all,
            fs::perms::owner_all);
  EXPECT_TRUE(fs::is_empty(folder / "elsewhere"));
}

// A reopen renames what the user made inside the closed year beside the
// books before the folder goes; a name taken already is not overwritten.
TEST(BesideTheBooks, AReopenKeepsAListingAndExportsMadeInsideTheYear) {
  MemoryStorage storage;
  std::vector<std::uint8_t> master(128, ' ');
  master[67] = 'B';
  master[68] = ':';
  storage.add_folder("B");
  storage.add_folder("YEAR-2026");
  storage.add_folder("YEAR-2026/B");
  storage.put("YEAR-2026/TLACTPW.DAT", master);
  storage.put("YEAR-2026/B/TLtran.DAT", bytes_of("journal"));
  storage.put("YEAR-2026/lpt1.prn", bytes_of("the listing"));
  storage.add_folder("YEAR-2026/EXPORT");
  storage.put("YEAR-2026/EXPORT/books.ledger", bytes_of("the ledger"));
  storage.put("LPT1-2026.PRN", bytes_of("an older listing"));
  reopen_closed_year(storage, 2026);
  EXPECT_FALSE(storage.folder_exists("YEAR-2026"));
  EXPECT_FALSE(storage.exists("REOPENING"));
  EXPECT_EQ(*storage.find("B/TLtran.DAT"), bytes_of("journal"));
  EXPECT_EQ(*storage.find("LPT1-2026.PRN"), bytes_of("an older listing"));
  EXPECT_EQ(*storage.find("LPT1-2026-2.PRN"), bytes_of("the listing"));
  EXPECT_EQ(*storage.find("EXPORT-2026/books.ledger"), bytes_of("the ledger"));
}

// A year closed before the books kept the newer files (the reconciliation's,
// the closed cycles, the equity range) or the audit log: the reopen removes
// the new year's newer files and keeps the audit log, which tells how the
// books came to be.
TEST(BesideTheBooks, AReopenOfAnOlderYearRemovesOnlyTheNewerFiles) {
  MemoryStorage storage;
  std::vector<std::uint8_t> master(128, ' ');
  master[67] = 'B';
  master[68] = ':';
  storage.add_folder("B");
  storage.add_folder("YEAR-2026");
  storage.add_folder("YEAR-2026/B");
  storage.put("YEAR-2026/TLACTPW.DAT", master);
  storage.put("YEAR-2026/B/TLtran.DAT", bytes_of("journal"));
  for (const char* name : {"B/TLmark.DAT", "B/TLstmt.DAT", "B/TLbfwd.DAT",
                           "B/CYCLES.dat", "B/EQUITY.dat"}) {
    storage.put(name, bytes_of("the new year's"));
  }
  storage.put("AUDIT.LOG", bytes_of("the log"));
  reopen_closed_year(storage, 2026);
  EXPECT_EQ(*storage.find("B/TLtran.DAT"), bytes_of("journal"));
  for (const char* name : {"B/TLmark.DAT", "B/TLstmt.DAT", "B/TLbfwd.DAT",
                           "B/CYCLES.dat", "B/EQUITY.dat"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(storage.exists(name));
  }
  EXPECT_EQ(*storage.find("AUDIT.LOG"), bytes_of("the log"));
}

}  // namespace
}  // namespace tallix::testing

/*
 * Runs data_file_name and PosixStorage against real temporary folders and checks what is left on
 * disk, or which kind of ErrorStop a refused action ends in. Failure tests hand the action to
 * stop_kind, which turns a thrown stop into a value to compare; contents and modes are then read
 * back with file_bytes and mode_of. Umask and FileSizeLimit change settings of the whole process
 * and put them back when destroyed, so their scope has to enclose the storage calls they are meant
 * to affect. Tests that touch the disk make their own TempFolder and share no files.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "common/files/posix_storage.hpp"
#include "common/machine/error_stop.hpp"
#include "common/records/data_file_name.hpp"
#include "common/records/record_file.hpp"
#include "support/program_fixture.hpp"
#include "support/shell_quoted.hpp"

namespace tallix::testing {
namespace {

// The kind of error stop the action ends in; none when it ends well.
std::optional<StopKind> stop_kind(const std::function<void()>& action) {
  // Only an ErrorStop is turned into a value. Another exception passes through to the test and
  // fails it there, so it is not mistaken for a good end.
  try {
    action();
  } catch (const ErrorStop& stop) {
    return stop.kind();
  }
  return std::nullopt;
}

TEST(DataFileName, DrivePrefixes) {
  TempFolder folder;
  PosixStorage storage(folder.path().string());
  std::filesystem::create_directory(folder / "B");
  // The folder is made in lower case while the expected name is "C/TALLIX.dat": the prefix gives
  // an upper-case letter, and finding "c" on disk is left to the storage's matching.
  std::filesystem::create_directory(folder / "c");
  struct Case {
    const char* drive;
    const char* want;
  };
  // A letter with a colon becomes a folder and two blanks vanish. The other prefixes here are
  // glued to the name unchanged, a single blank included: " B" gives " BTALLIX.dat".
  const Case cases[] = {
      {"B:", "B/TALLIX.dat"}, {"b:", "B/TALLIX.dat"},
      {"C:", "C/TALLIX.dat"},  // the folder "c" is found without case
      {"  ", "TALLIX.dat"},   {"xy", "xyTALLIX.dat"},
      {" B", " BTALLIX.dat"}, {"B ", "B TALLIX.dat"},
      {"..", "..TALLIX.dat"},  // a file name, not a step up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drive);
    EXPECT_EQ(data_file_name(c.drive, "TALLIX.dat", storage), c.want);
  }
}

TEST(DataFileName, RefusedPrefixes) {
  TempFolder folder;
  PosixStorage storage(folder.path().string());
  struct Case {
    // Held as std::string because one prefix is two NUL characters, which a plain C string would
    // end at once.
    std::string drive;
    StopKind want;
  };
  // No folder exists here. "D:" is still accepted as a drive and stops for its missing folder,
  // while the others are refused as names before a folder matters.
  const Case cases[] = {
      {"D:", StopKind::kTooManyFiles},
      {"Z:", StopKind::kBadFileName},
      {"1:", StopKind::kBadFileName},
      {"/x", StopKind::kBadFileName},
      {std::string("\0\0", 2), StopKind::kBadFileName},
      {"\x1b[", StopKind::kBadFileName},
      {"\t ", StopKind::kBadFileName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drive);
    EXPECT_EQ(
        stop_kind([&] { data_file_name(c.drive, "TLtran.DAT", storage); }),
        c.want);
  }
  // The table above already requires the stop for "D:"; this second call looks at its detail text,
  // which has to name the folder "D/".
  try {
    data_file_name("D:", "TLtran.DAT", storage);
  } catch (const ErrorStop& stop) {
    EXPECT_NE(stop.detail().find("D/"), std::string::npos) << stop.detail();
  }
}

TEST(PosixStorage, OperatingSystemErrorsBecomeTheOldMessages) {
  struct Case {
    int error;
    StopKind want;
  };
  // Several errors share one stop: a missing path and a process out of descriptors both give
  // kTooManyFiles, so the kind alone does not tell them apart.
  const Case cases[] = {
      {ENOSPC, StopKind::kDiskFull},          {EDQUOT, StopKind::kDiskFull},
      {EROFS, StopKind::kWriteProtect},       {EACCES, StopKind::kWriteProtect},
      {EPERM, StopKind::kWriteProtect},       {ENXIO, StopKind::kNotReady},
      {ENOMEDIUM, StopKind::kNotReady},       {EIO, StopKind::kMediaError},
      {ENOENT, StopKind::kTooManyFiles},      {EMFILE, StopKind::kTooManyFiles},
      {ENAMETOOLONG, StopKind::kBadFileName}, {EISDIR, StopKind::kBadFileName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // The errno values are passed in directly, so conditions such as a missing medium need not be
    // brought about.
    EXPECT_EQ(stop_kind([&] { stop_for_errno(c.error, "F.DAT"); }), c.want);
  }
}

TEST(PosixStorage, AFullDiskStopsTheWrite) {
  TempFolder folder;
  PosixStorage storage(folder.path().string());
  // On Linux /dev/full opens normally and answers writes with ENOSPC, so the open succeeds and the
  // failure comes from the write.
  std::filesystem::create_symlink("/dev/full", folder / "FULL.DAT");
  RecordFile file(storage.open("FULL.DAT", OpenOptions{}), 10, {10});
  // Stands outside stop_kind, so a stop raised here instead of in write would fail the test.
  file.assign(1, "data");
  EXPECT_EQ(stop_kind([&] { file.write(1); }), StopKind::kDiskFull);
}

TEST(PosixStorage, AFileThatRefusesWritingIsWriteProtected) {
  // An immutable file refuses writing even to root; a file without write
  // permission refuses everyone else.
  TempFolder folder;
  PosixStorage storage(folder.path().string());
  const std::filesystem::path file = folder / "RO.DAT";
  write_file(file, bytes_of("x"));
  // The path goes into a shell command line, so it must be quoted.
  const std::string quoted = shell_quoted(file);
  // Setting the flag needs privileges and a file system that knows it; a non-zero result picks the
  // fallback below.
  const bool immutable =
      std::system(("chattr +i " + quoted + " 2>/dev/null").c_str()) == 0;
  if (!immutable) {
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    // Root passes over permission bits, so the read-only fallback would prove nothing for it.
    if (::geteuid() == 0) {
      GTEST_SKIP() << "no immutable files here, and root writes anything";
    }
  }
  // The result is kept and compared only after the flag is taken off again.
  const std::optional<StopKind> kind =
      stop_kind([&] { storage.open("RO.DAT", OpenOptions{}); });
  // An immutable file cannot be deleted, so the flag has to go before the temporary folder is
  // cleaned up.
  if (immutable) {
    std::system(("chattr -i " + quoted).c_str());
  }
  EXPECT_EQ(kind, StopKind::kWriteProtect);
}

TEST(PosixStorage, AFolderInPlaceOfAFileIsABadFileName) {
  TempFolder folder;
  PosixStorage storage(folder.path().string());
  // Opening a folder for writing gives EISDIR, which the errno table above maps to kBadFileName.
  std::filesystem::create_directory(folder / "TALLIX.key");
  EXPECT_EQ(stop_kind([&] { storage.open("TALLIX.key", OpenOptions{}); }),
            StopKind::kBadFileName);
}

TEST(PosixStorage, MissingFolderIsTooManyFiles) {
  TempFolder folder;
  PosixStorage storage(folder.path().string());
  // The default options create a missing file but not the folder "Q" in its path, so this ends in
  // a stop.
  EXPECT_EQ(stop_kind([&] { storage.open("Q/X.DAT", OpenOptions{}); }),
            StopKind::kTooManyFiles);
}

TEST(PosixStorage, MustExistGivesNoFileInsteadOfCreating) {
  TempFolder folder;
  PosixStorage storage(folder.path().string());
  // With kMustExist a missing file is an ordinary answer, a null pointer, and not an error stop.
  EXPECT_EQ(storage.open("NONE.DAT",
                         OpenOptions{Creation::kMustExist, Access::kReadOnly}),
            nullptr);
  EXPECT_FALSE(std::filesystem::exists(folder / "NONE.DAT"));
}

TEST(PosixStorage, AppendAddsToTheEnd) {
  TempFolder folder;
  PosixStorage storage(folder.path().string());
  const std::vector<std::uint8_t> first = bytes_of("ab");
  const std::vector<std::uint8_t> second = bytes_of("\r\n\f");
  storage.append("LPT1.PRN", first);
  // The lower-case name has to reach the file made by the first append. Matched exactly, it would
  // make a second file and leave "ab" alone in LPT1.PRN.
  storage.append("lpt1.prn", second);
  EXPECT_EQ(file_bytes(folder / "LPT1.PRN"), bytes_of("ab\r\n\f"));
}

// The printer file is held by the listing that has it open: another
// program's listing waits for its end instead of landing in the middle.
TEST(PosixStorage, APrinterFileOpenToAppendIsHeldUntilItCloses) {
  TempFolder folder;
  PosixStorage storage(folder.path().string());
  // Opens the file anew because a flock belongs to the open file description: even within one
  // process this descriptor competes with the listing's. LOCK_NB makes a held lock fail at once
  // instead of hanging the test, and closing the descriptor drops a lock it did get.
  const auto can_be_taken = [&] {
    const int fd = ::open((folder / "LPT1.PRN").c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return taken;
  };
  {
    // The inner block ends the listing's life, which closes the file and lets the lock go before
    // the second check.
    const std::unique_ptr<AppendFile> listing =
        storage.open_to_append("LPT1.PRN");
    listing->append(bytes_of("first part"));
    EXPECT_FALSE(can_be_taken());
  }
  EXPECT_TRUE(can_be_taken());
  EXPECT_EQ(file_bytes(folder / "LPT1.PRN"), bytes_of("first part"));
}

// The process's umask for the life of one test.
class Umask {
 public:
  // umask sets the new mask and returns the old one in a single call, which is how the value to
  // restore is obtained.
  explicit Umask(mode_t mask) : before_(::umask(mask)) {}
  ~Umask() { ::umask(before_); }
  // A copy would set the old mask back a second time, perhaps in the middle of another guard's
  // life.
  Umask(const Umask&) = delete;
  Umask& operator=(const Umask&) = delete;

 private:
  mode_t before_;
};

// Keeps the permission bits with set-user-ID, set-group-ID and sticky, and drops the file type.
// When stat fails the test is marked failed and the zeroed status gives 0.
mode_t mode_of(const std::filesystem::path& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

TEST(PosixStorage, EveryNewFileAndFolderIsTheOwnersOnlyWhateverTheUmask) {
  const std::vector<std::uint8_t> bytes = bytes_of("record");
  // The masks pull both ways. Under 0000 nothing is taken away, so the storage itself must ask for
  // no more than 0600; under 0277 a file created with 0600 would come out as 0400, so the mode has
  // to be set beyond what creation gives.
  for (const mode_t mask : {0000, 0022, 0077, 0277}) {
    SCOPED_TRACE(mask);
    const Umask umask(mask);
    TempFolder folder;
    PosixStorage storage(folder.path().string());
    // The opened file is a temporary and closes at the end of this statement, before its mode is
    // looked at.
    storage.open("TALLIX.dat", OpenOptions{})->write_at(0, bytes);
    storage.append("LPT1.PRN", bytes);
    storage.replace("TALLIX.key", bytes);
    for (const char* name : {"TALLIX.dat", "LPT1.PRN", "TALLIX.key"}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(mode_of(folder / name), 0600);
    }
    EXPECT_EQ(file_bytes(folder / "TALLIX.key"), bytes);
    storage.make_folder("EXPORT");
    EXPECT_EQ(mode_of(folder / "EXPORT"), 0700);
  }
}

TEST(PosixStorage, AFileThatExistsKeepsItsModeAndAReplacedOneTakesIt) {
  const Umask umask(0022);
  TempFolder folder;
  PosixStorage storage(folder.path().string());
  // 0640 differs from the 0600 given to new files, so a replace that did not carry the old mode
  // over would show.
  for (const char* name : {"TALLIX.dat", "LPT1.PRN", "TALLIX.key"}) {
    write_file(folder / name, bytes_of("old"));
    std::filesystem::permissions(folder / name, std::filesystem::perms(0640));
  }
  storage.open("TALLIX.dat", OpenOptions{})->write_at(0, bytes_of("new"));
  storage.append("LPT1.PRN", bytes_of("new"));
  storage.replace("TALLIX.key", bytes_of("new"));
  for (const char* name : {"TALLIX.dat", "LPT1.PRN", "TALLIX.key"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(mode_of(folder / name), 0640);
  }
  EXPECT_EQ(file_bytes(folder / "TALLIX.key"), bytes_of("new"));
  // A file left beside from a crash, open to all, gives its mode to nothing.
  write_file(folder / "TALLIX.key.new", bytes_of("stale"));
  // The leftover has the widest mode and the real file, next, the narrowest: if replace wrote into
  // the leftover and kept its mode, the result would be 0666 instead of 0600.
  std::filesystem::permissions(folder / "TALLIX.key.new",
                               std::filesystem::perms(0666));
  std::filesystem::permissions(folder / "TALLIX.key",
                               std::filesystem::perms(0600));
  storage.replace("TALLIX.key", bytes_of("newer"));
  EXPECT_EQ(mode_of(folder / "TALLIX.key"), 0600);
  EXPECT_FALSE(std::filesystem::exists(folder / "TALLIX.key.new"));
}

// Files may grow to `most` bytes for the life of one test; beyond it a write
// fails with EFBIG instead of ending the process.
class FileSizeLimit {
 public:
  // The signal is ignored before the limit is lowered, since SIGXFSZ by default ends the process.
  explicit FileSizeLimit(rlim_t most) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    signal_before_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. An unprivileged process could not raise the hard one again,
    // and the destructor's restore would fail.
    const rlimit limit{most, before_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undone in reverse: the limit is lifted while the signal is still ignored.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, signal_before_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit before_{};
  void (*signal_before_)(int) = SIG_DFL;
};

// A file that cannot be written whole leaves the old one as it was, and
// nothing beside it.
TEST(PosixStorage, AReplaceCutShortLeavesTheOldFileAndNothingBeside) {
  TempFolder folder;
  PosixStorage storage(folder.path().string());
  write_file(folder / "TALLIX.key", bytes_of("old"));
  {
    // The 64 bytes below are cut off at 16. The block lifts the limit before the checks that
    // follow.
    const FileSizeLimit limit(16);
    EXPECT_EQ(stop_kind([&] {
                storage.replace_owner_only("TALLIX.key",
                                           std::vector<std::uint8_t>(64, 'x'));
              }),
              StopKind::kDiskFull);
  }
  EXPECT_EQ(file_bytes(folder / "TALLIX.key"), bytes_of("old"));
  // The exact list also catches a half-written file left under another name.
  EXPECT_EQ(storage.files_in("."), std::vector<std::string>{"TALLIX.key"});
}

// A file made piece by piece takes the old one's place only when it is
// whole: while it is made, and when its making stops (an error stop of its
// own or a full disk), the old file stands as it was, nothing beside it.
TEST(PosixStorage, AFileMadePieceByPieceReplacesTheOldOneOnlyWhenWhole) {
  TempFolder folder;
  PosixStorage storage(folder.path().string(), NameMatching::kExact);
  write_file(folder / "pack.html", bytes_of("old"));
  std::filesystem::permissions(folder / "pack.html",
                               std::filesystem::perms(0640));
  storage.replace_as_made("pack.html", [&](const Storage::PutBytes& put) {
    put(bytes_of("new "));
    // Looked at between two pieces: the first must not yet be visible under the real name.
    EXPECT_EQ(file_bytes(folder / "pack.html"), bytes_of("old"));
    put(bytes_of("page"));
  });
  EXPECT_EQ(file_bytes(folder / "pack.html"), bytes_of("new page"));
  EXPECT_EQ(mode_of(folder / "pack.html"), 0640);

  struct Stop {
    const char* what;
    std::function<void(const Storage::PutBytes&)> make;
    StopKind kind;
  };
  const Stop stops[] = {
      {"its making stops",
       [](const Storage::PutBytes& put) {
         // Some bytes are already written when the stop comes, so there is a partial file to clear
         // away.
         put(bytes_of("half"));
         throw ErrorStop(StopKind::kMediaError, "made no further");
       },
       StopKind::kMediaError},
      {"the disk fills",
       [](const Storage::PutBytes& put) {
         // Eight pieces of 8 bytes make 64, against the limit of 16 set below; each piece alone
         // would fit, so the failure comes partway through.
         for (int i = 0; i < 8; ++i) put(std::vector<std::uint8_t>(8, 'x'));
       },
       StopKind::kDiskFull},
  };
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.what);
    // In force for the first case too, whose 4 bytes stay below it, so the stop seen there is the
    // maker's own, passed on with its kind unchanged.
    const FileSizeLimit limit(16);
    EXPECT_EQ(
        stop_kind([&] { storage.replace_as_made("pack.html", stop.make); }),
        stop.kind);
    EXPECT_EQ(file_bytes(folder / "pack.html"), bytes_of("new page"));
    EXPECT_EQ(storage.files_in("."), std::vector<std::string>{"pack.html"});
  }
}

// Names the user typed are taken exactly; the books' own without case.
TEST(PosixStorage, ExactNamesAreTakenAsTyped) {
  TempFolder folder;
  write_file(folder / "Notes.CSV", bytes_of("mine"));
  PosixStorage books(folder.path().string());
  PosixStorage typed(folder.path().string(), NameMatching::kExact);
  EXPECT_EQ(books.kind_of("notes.csv"), FileKind::kRegular);
  EXPECT_EQ(typed.kind_of("notes.csv"), std::nullopt);
  // Identity belongs to the file and not to the spelling or the storage: two names through two
  // storages must give the same one.
  EXPECT_EQ(typed.identity("Notes.CSV"), books.identity("NOTES.csv"));
  // With exact matching this makes a second file beside Notes.CSV. Two names differing only in
  // case can stand together only on a file system that tells case apart.
  typed.replace("notes.csv", bytes_of("new"));
  EXPECT_EQ(file_bytes(folder / "Notes.CSV"), bytes_of("mine"));
  EXPECT_EQ(file_bytes(folder / "notes.csv"), bytes_of("new"));
  EXPECT_NE(typed.identity("notes.csv"), typed.identity("Notes.CSV"));
}

// What lies beside the books is seen as it stands: a link as a link, never
// its target, and one listing gives files and folders alike.
TEST(PosixStorage, StandingSeesLinksAndOwnersAndNamesInListsEverything) {
  TempFolder folder;
  write_file(folder / "CLOSING", bytes_of("2024\n"));
  std::filesystem::create_directory(folder / "YEAR-2024");
  // The target is a device without end, so code that followed the link would describe something
  // other than the link.
  std::filesystem::create_symlink("/dev/zero", folder / "REOPENING");
  PosixStorage storage(folder.path().string());

  const std::optional<Standing> marker = storage.standing("CLOSING");
  ASSERT_TRUE(marker.has_value());
  EXPECT_FALSE(marker->link);
  EXPECT_EQ(marker->kind, FileKind::kRegular);
  EXPECT_TRUE(marker->users_own);
  // Four digits and the line feed.
  EXPECT_EQ(marker->size, 5U);
  EXPECT_FALSE(marker->owner.empty());

  const std::optional<Standing> link = storage.standing("REOPENING");
  ASSERT_TRUE(link.has_value());
  EXPECT_TRUE(link->link);
  EXPECT_EQ(storage.standing("YEAR-2024")->kind, FileKind::kFolder);
  // An absent name gives no value and no error stop.
  EXPECT_EQ(storage.standing("nothing"), std::nullopt);
  // The order is part of the check: reading a directory promises none, so names_in has to give the
  // names sorted.
  EXPECT_EQ(storage.names_in("."),
            (std::vector<std::string>{"CLOSING", "REOPENING", "YEAR-2024"}));
}

}  // namespace
}  // namespace tallix::testing

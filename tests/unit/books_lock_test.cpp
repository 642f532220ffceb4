/*
 * Checks that one writer at a time can hold a folder of books, and that the hold ends with the
 * lock object. A BooksLock always constructs when the folder exists; whether somebody else has it
 * is asked afterwards through in_use_by_another(). hold_books() decides from the program's
 * ProgramInfo whether a lock is wanted at all.
 */
#include "common/files/books_lock.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/machine/error_stop.hpp"
#include "common/platform/program_main.hpp"
#include "support/program_fixture.hpp"

namespace tallix::testing {
namespace {

TEST(BooksLock, OneHolderAtATimeAndFreedWhenItGoes) {
  TempFolder folder;
  TempFolder other;
  const std::string books = folder.path().string();
  {
    const BooksLock first(books);
    EXPECT_FALSE(first.in_use_by_another());
    const BooksLock second(books);  // its own descriptor: shut out as well
    EXPECT_TRUE(second.in_use_by_another());
    const BooksLock elsewhere(other.path().string());
    EXPECT_FALSE(elsewhere.in_use_by_another());
  }
  // The locks above went out of scope at the brace, which is what frees the folder for this one.
  const BooksLock after(books);
  EXPECT_FALSE(after.in_use_by_another());
  // The folder is the lock: nothing is created in it.
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(BooksLock, OnlyAProgramThatWritesTheBooksHoldsThem) {
  TempFolder folder;
  // hold_books() is given no folder, so the test moves into its own. The current folder belongs to
  // the whole process and has to be put back for later tests.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  {
    const BooksLock writer =
        hold_books(ProgramInfo{"accounts", "", ProgramInfo::Books::kWrites});
    EXPECT_FALSE(writer.in_use_by_another());
    // The writer still holds the books here, yet a reader is not told so.
    const BooksLock reader =
        hold_books(ProgramInfo{"tallix", "", ProgramInfo::Books::kReads});
    EXPECT_FALSE(reader.in_use_by_another());
    const BooksLock second = hold_books(
        ProgramInfo{"transactions", "", ProgramInfo::Books::kWrites});
    EXPECT_TRUE(second.in_use_by_another());
  }
  std::filesystem::current_path(before);
}

TEST(BooksLock, AMissingFolderIsAnErrorStop) {
  TempFolder folder;
  try {
    const BooksLock lock((folder / "gone").string());
    ADD_FAILURE() << "no error stop";
  } catch (const ErrorStop& stop) {
    EXPECT_EQ(stop.kind(), StopKind::kTooManyFiles);
  }
}

}  // namespace
}  // namespace tallix::testing

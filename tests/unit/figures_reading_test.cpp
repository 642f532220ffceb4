// The one reading of the books' figures: each answer it gives, and what a
// screen program makes of it (the figures, none for no books, or the error
// stop the other programs give there).

#include "figures/model/figures_reading.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/machine/error_stop.hpp"
#include "support/figures_books.hpp"
#include "support/memory_storage.hpp"

namespace tallix::testing {
namespace {

// Two accounts and no transactions. The drive stays empty for the books that can be read and is
// "B:" or "Z:" in the cases where the data drive is what fails.
FiguresBooks small_books(const std::string& drive = "") {
  FiguresBooks books;
  books.drive = drive;
  books.accounts = {{"101", "CASH", "100", ""}, {"2001", "SALES", "", ""}};
  return books;
}

// The error stop a program gives for the books, or none.
std::optional<ErrorStop> stop_of(FiguresReading reading) {
  // figures_or_stop is called on an rvalue and may use the reading up, so the reading is taken by
  // value and the caller moves its own in.
  try {
    std::move(reading).figures_or_stop();
  } catch (const ErrorStop& stop) {
    return stop;
  }
  return std::nullopt;
}

TEST(FiguresReading, EachAnswerAndTheStopAScreenProgramGivesForIt) {
  struct Case {
    const char* what;
    std::function<void(MemoryStorage&)> lay_out;
    bool figures;
    bool no_books;
    bool year_end_under_way;
    std::optional<StopKind> stop;
    std::string detail;
  };
  const Case cases[] = {
      {"books as they stand",
       [](MemoryStorage& storage) { small_books().put_into(storage); }, true,
       false, false, std::nullopt, ""},
      {"no master file", [](MemoryStorage&) {}, false, true, false,
       std::nullopt, ""},
      {"an empty master file",
       [](MemoryStorage& storage) { storage.put("TLACTPW.DAT", {}); }, false,
       true, false, std::nullopt, ""},
      {"a close unfinished",
       [](MemoryStorage& storage) {
         // Complete books lie beside the CLOSING file, so its presence alone turns a reading with
         // figures into a stop.
         small_books().put_into(storage);
         storage.put("CLOSING", bytes_of("1986\n  \n3010\n"));
       },
       false, false, true, StopKind::kNotReady,
       "** Year-end close unfinished: run Periods **"},
      {"a data drive without its folder",
       [](MemoryStorage& storage) { small_books("B:").put_into(storage); },
       false, false, false, StopKind::kTooManyFiles,
       "TLACTPW.DAT: the data drive \"B:\" is missing (drive B: is the "
       "folder B/ in the current folder, which does not exist)"},
      {"a data drive that names no place",
       [](MemoryStorage& storage) { small_books("Z:").put_into(storage); },
       false, false, false, StopKind::kBadFileName,
       "TLACTPW.DAT: the data drive \"Z:\" is no usable file name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryStorage storage;
    c.lay_out(storage);
    FiguresReading reading = read_figures(storage);
    EXPECT_EQ(reading.figures.has_value(), c.figures);
    // A reading has either its figures or the reason there are none, never both and never neither.
    EXPECT_EQ(reading.unreadable.has_value(), !c.figures);
    EXPECT_EQ(reading.no_books(), c.no_books);
    EXPECT_EQ(reading.year_end_under_way(), c.year_end_under_way);
    // Comes last because it moves the reading away: the checks of its fields have to stand above
    // this line.
    const std::optional<ErrorStop> stop = stop_of(std::move(reading));
    ASSERT_EQ(stop.has_value(), c.stop.has_value());
    // The readable books and the two cases without books end here. No stop is expected of them, so
    // there is no kind or detail to compare.
    if (!stop) continue;
    EXPECT_EQ(stop->kind(), *c.stop);
    EXPECT_EQ(stop->detail(), c.detail);
  }
}

}  // namespace
}  // namespace tallix::testing

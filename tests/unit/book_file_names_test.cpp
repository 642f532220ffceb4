// The names of the books' files and of what lies beside them: found in any
// case, the closed years by their four digits, and the listing's name the
// one the file printer writes.

#include "books/book_file_names.hpp"

#include <gtest/gtest.h>

#include <string>

#include "books/year_end.hpp"
#include "common/devices/file_printer.hpp"

namespace tallix::testing {
namespace {

// A name counts only when the whole of it matches, letter case aside. No row is replaced whole
// without also being a file of the books.
TEST(BookFileNames, EachNameIsFoundInAnyCaseAndOnlyWhole) {
  struct Case {
    const char* name;
    bool replaced;
    bool of_the_books;
  };
  // The listing and the two logs belong to the books yet are not replaced whole. A suffix after
  // the name, or even one trailing blank, makes both answers false, as does the empty name.
  const Case cases[] = {
      {"TLACTPW.DAT", true, true},
      {"tlactpw.bak", true, true},
      {"Tallix.Key", true, true},
      {"YTDAMT.DAT", true, true},
      {"tltran.dat", true, true},
      {"CLOSING", true, true},
      {"reopening", true, true},
      {"TLGEN.DAT", true, true},
      {"lpt1.prn", false, true},
      {"IMPORT.LOG", false, true},
      {"audit.log", false, true},
      {"EXPORT", false, false},
      {"TLtran.DAT.new-x3Tq9A", false, false},
      {"TALLIX.dat ", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(replaced_whole(c.name), c.replaced);
    EXPECT_EQ(names_a_file_of_the_books(c.name), c.of_the_books);
  }
}

// Exactly four digits must follow the hyphen. They are read as a decimal number, so 0001 gives 1,
// while three digits, five digits or a letter among them give no year.
TEST(BookFileNames, AClosedYearIsYearAndFourDigits) {
  EXPECT_EQ(closed_year_named("YEAR-1987"), 1987);
  EXPECT_EQ(closed_year_named("year-0001"), 1);
  EXPECT_EQ(closed_year_named("YEAR-198"), std::nullopt);
  EXPECT_EQ(closed_year_named("YEAR-19870"), std::nullopt);
  EXPECT_EQ(closed_year_named("YEAR-19a7"), std::nullopt);
  EXPECT_EQ(closed_year_named("YEAR 1987"), std::nullopt);
  EXPECT_EQ(closed_year_folder(1987), "YEAR-1987");
  EXPECT_EQ(closed_year_in_making(1987), "YEAR-1987.new");
  EXPECT_EQ(new_year_in_making(1987), "YEAR-1987.next");
}

TEST(BookFileNames, TheListingAndExportsKeptByAReopenCarryTheYear) {
  // The printer's own constant is compared with the books' one, so changing either name alone
  // fails here.
  EXPECT_EQ(std::string(FilePrinter::kName), kListingFileName);
  EXPECT_EQ(kept_listing_name(1987), "LPT1-1987.PRN");
  EXPECT_EQ(kept_export_name(1987), "EXPORT-1987");
}

}  // namespace
}  // namespace tallix::testing

// Books read while a year-end close or reopen changed them are never taken
// for books: a close that begins and ends inside the reading moves the
// count of closes, so the books are read again; one that never lets a
// reading through, or whose marker stands, is kYearEndUnderWay.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "books/books_generation.hpp"
#include "figures/model/loaded_books.hpp"
#include "support/figures_books.hpp"
#include "support/forwarding_storage.hpp"
#include "support/memory_storage.hpp"

namespace tallix::testing {
namespace {

// The books in memory, with something done each time the journal is read,
// as a close running in another program would do it between two files.
class DuringTheReading final : public ForwardingStorage {
 public:
  DuringTheReading(MemoryStorage& inner, std::function<void()> meanwhile)
      : ForwardingStorage(inner), meanwhile_(std::move(meanwhile)) {}

  std::unique_ptr<WholeFile> read_whole(const std::string& name,
                                        std::size_t most) override {
    std::unique_ptr<WholeFile> whole = inner().read_whole(name, most);
    if (name == "TLtran.DAT") meanwhile_();
    return whole;
  }

 private:
  std::function<void()> meanwhile_;
};

FiguresBooks books_named(const std::string& company) {
  FiguresBooks books;
  books.company = company;
  books.accounts = {{"101", "CASH", "100", ""}, {"2001", "SALES", "", ""}};
  TransactionValues sale;
  sale.description = "SALE";
  sale.amount = "25";
  sale.plus_account = "101";
  sale.minus_account = "2001";
  sale.date = "03-01-1986";
  books.journal = {sale, sale};
  return books;
}

std::string company_of(const LoadResult& loaded) {
  std::string name = loaded.books->master.company_name;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

TEST(SteadyReading, ACloseInsideTheReadingIsReadAgainAfterIt) {
  MemoryStorage memory;
  books_named("OLD YEAR").put_into(memory);
  int closes = 0;
  DuringTheReading storage(memory, [&] {
    if (closes++ > 0) return;
    // The whole close between the journal and the end of the reading: the
    // count moves before the first file and after the last.
    advance_books_generation(memory);
    FiguresBooks next = books_named("NEW YEAR");
    next.journal.clear();
    next.put_into(memory);
    advance_books_generation(memory);
  });
  const LoadResult loaded = load_books(storage);
  ASSERT_TRUE(loaded.books.has_value());
  EXPECT_EQ(company_of(loaded), "NEW YEAR");
  EXPECT_EQ(loaded.books->transactions.size(), 0U);
  EXPECT_EQ(loaded.books->generation, 2U);
  EXPECT_TRUE(still_the_books_read(storage, *loaded.books));
  advance_books_generation(memory);
  EXPECT_FALSE(still_the_books_read(storage, *loaded.books));
}

TEST(SteadyReading, BooksThatNeverStandStillOrAMarkerOfTheUsersAreNotRead) {
  struct Case {
    const char* what;
    std::function<void(MemoryStorage&)> meanwhile;
    std::function<void(MemoryStorage&)> before;
  };
  const Case cases[] = {
      {"a close during every reading",
       [](MemoryStorage& memory) { advance_books_generation(memory); },
       [](MemoryStorage&) {}},
      {"a marker that comes during the reading",
       [](MemoryStorage& memory) {
         memory.put("CLOSING", bytes_of("1986\n  \n3010\n"));
       },
       [](MemoryStorage&) {}},
      {"a marker that stands", [](MemoryStorage&) {},
       [](MemoryStorage& memory) {
         memory.put("REOPENING", bytes_of("1986\n"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryStorage memory;
    books_named("ACME").put_into(memory);
    c.before(memory);
    DuringTheReading storage(memory, [&] { c.meanwhile(memory); });
    const LoadResult loaded = load_books(storage);
    ASSERT_FALSE(loaded.books.has_value());
    EXPECT_EQ(loaded.unreadable->reason, Unreadable::kYearEndUnderWay);
    EXPECT_EQ(loaded.unreadable->message,
              "** Year-end close unfinished: run Periods **");
  }
}

TEST(SteadyReading, AnotherUsersMarkerIsNoCloseOfTheseBooks) {
  MemoryStorage memory;
  books_named("ACME").put_into(memory);
  memory.put("CLOSING", bytes_of("1986\n  \n3010\n"));
  Standing theirs;
  theirs.users_own = false;
  theirs.owner = "mallory";
  memory.stand_as("CLOSING", theirs);
  const LoadResult loaded = load_books(memory);
  ASSERT_TRUE(loaded.books.has_value());
  EXPECT_EQ(company_of(loaded), "ACME");
}

}  // namespace
}  // namespace tallix::testing

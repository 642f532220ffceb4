// The one refusal of a side that the writers without the form (the
// auto-journal posting, the bank import) give: the entry rules' sentence
// for each way a side's account cannot take a posting.

#include "figures/model/side_refusal.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "figures/model/figures.hpp"
#include "support/figures_books.hpp"

namespace tallix::testing {
namespace {

TEST(SideRefusal, EachSideTheFormRefusesIsToldInOneWording) {
  FiguresBooks books;
  books.accounts = {{"101", "CASH", "", ""},
                    {"100", "ASSETS", "", "T"},
                    {"150", "OLD", "", "D"},
                    {"2001", "SALES", "", ""}};
  // The last entry's record number is damaged: no record behind it.
  books.index = {index_record("101", " 1"), index_record("100", " 2"),
                 index_record("150", " 3"), index_record("2001", " 0")};
  MemoryStorage storage;
  books.put_into(storage);
  LoadResult loaded = load_books(storage);
  ASSERT_TRUE(loaded.books.has_value());
  const Figures figures(std::move(*loaded.books));

  const struct {
    const char* number;
    EntrySide side;
    std::optional<std::string> refusal;
  } cases[] = {
      {"101", EntrySide::kPlus, std::nullopt},
      {"101", EntrySide::kMinus, std::nullopt},
      {"999", EntrySide::kPlus, "plus account \"999\" is not on file"},
      {"150", EntrySide::kMinus, "minus account \"150\" is deleted"},
      {"150", EntrySide::kPlus, "plus account \"150\" is deleted"},
      {"100", EntrySide::kPlus, "plus account \"100\" is a title account"},
      // A title account takes the minus side, as on the form.
      {"100", EntrySide::kMinus, std::nullopt},
      {"2001", EntrySide::kMinus,
       "minus account \"2001\" is reached through damaged index entry 4"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        side_refusal(figures, figures.look_up(c.number), c.side, c.number),
        c.refusal)
        << c.number;
  }
}

}  // namespace
}  // namespace tallix::testing

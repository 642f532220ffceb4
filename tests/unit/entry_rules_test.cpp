#include "books/entry_rules.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tallix::testing {
namespace {

struct FlagCase {
  const char* flag;
  EntrySide side;
  std::optional<SideProblem> refusal;
};

// Only "D"/"d" and, on the plus side, "T"/"t" are refused; every other
// flag, a title account on the minus side included, is an ordinary account.
TEST(EntryRules, TheFormRefusesDeletedAccountsAndTitleAccountsOnThePlusSide) {
  const FlagCase cases[] = {
      {"D", EntrySide::kPlus, SideProblem::kDeleted},
      {"d", EntrySide::kMinus, SideProblem::kDeleted},
      {"T", EntrySide::kPlus, SideProblem::kTitle},
      {"t", EntrySide::kPlus, SideProblem::kTitle},
      {"T", EntrySide::kMinus, std::nullopt},
      {" ", EntrySide::kPlus, std::nullopt},
      {"X", EntrySide::kMinus, std::nullopt},
      {"", EntrySide::kPlus, std::nullopt},
      {"DT", EntrySide::kPlus, std::nullopt},
  };
  for (const FlagCase& c : cases) {
    EXPECT_EQ(refusal_of_flag(c.flag, c.side), c.refusal)
        << '"' << c.flag << '"';
    FoundAccount found;
    found.account.flag = c.flag;
    EXPECT_EQ(form_refusal(found, c.side), c.refusal) << '"' << c.flag << '"';
  }
  EXPECT_EQ(form_refusal(std::nullopt, EntrySide::kMinus),
            SideProblem::kNotOnFile);
}

// A blank side is no refusal of the form (it looks the number up as 0):
// it is a rule of its own, for the check and the writers without a form.
TEST(EntryRules, ABlankSideIsARuleOfItsOwn) {
  EXPECT_TRUE(blank_side(""));
  EXPECT_TRUE(blank_side("    "));
  EXPECT_TRUE(blank_side(std::string(" \0 ", 3)));
  EXPECT_FALSE(blank_side(" 0  "));
  EXPECT_FALSE(blank_side("101 "));
}

TEST(EntryRules, OptionOnesCycleIsOneToTwelveFractionsIncluded) {
  EXPECT_FALSE(cycle_accepted(0.0F));
  EXPECT_FALSE(cycle_accepted(0.99F));
  EXPECT_TRUE(cycle_accepted(1.0F));
  EXPECT_TRUE(cycle_accepted(2.5F));
  EXPECT_TRUE(cycle_accepted(12.0F));
  EXPECT_FALSE(cycle_accepted(12.01F));
  EXPECT_FALSE(cycle_accepted(-3.0F));
}

// The journal's count is checked before the copies' count, so a save that
// both would overflow says the journal is full.
TEST(EntryRules, RoomForMoreIsCountedInBothFiles) {
  EXPECT_EQ(no_room_for(9998, 9998, 1, true), std::nullopt);
  EXPECT_EQ(no_room_for(9999, 0, 1, false), NoRoom::kJournalFull);
  EXPECT_EQ(no_room_for(9999, 9999, 1, true), NoRoom::kJournalFull);
  EXPECT_EQ(no_room_for(0, 9999, 1, false), std::nullopt);
  EXPECT_EQ(no_room_for(0, 9999, 1, true), NoRoom::kCopiesFull);
  EXPECT_EQ(no_room_for(9990, 0, 9, false), std::nullopt);
  EXPECT_EQ(no_room_for(9990, 0, 10, false), NoRoom::kJournalFull);
  EXPECT_EQ(no_room_for(9990, 9991, 9, true), NoRoom::kCopiesFull);
}

struct SentenceCase {
  SideProblem problem;
  EntrySide side;
  const char* number;
  int index_entry;
  const char* sentence;
};

TEST(EntryRules, EachProblemHasOneSentence) {
  const SentenceCase cases[] = {
      {SideProblem::kNotOnFile, EntrySide::kPlus, "9   ", 0,
       "plus account \"9\" is not on file"},
      {SideProblem::kDeleted, EntrySide::kMinus, "3001", 0,
       "minus account \"3001\" is deleted"},
      {SideProblem::kTitle, EntrySide::kPlus, "0101", 0,
       "plus account \"0101\" is a title account"},
      {SideProblem::kBlank, EntrySide::kMinus, "    ", 0,
       "minus account is blank"},
      {SideProblem::kDamagedEntry, EntrySide::kPlus, "12  ", 7,
       "plus account \"12\" is reached through damaged index entry 7"},
      {SideProblem::kSameAccount, EntrySide::kPlus, "101 ", 0,
       "plus and minus account are the same account \"101\""},
      // Only the padding behind the number goes: the text typed stays.
      {SideProblem::kNotOnFile, EntrySide::kMinus, " 5", 0,
       "minus account \" 5\" is not on file"},
  };
  for (const SentenceCase& c : cases) {
    EXPECT_EQ(describe(c.problem, c.side, c.number, c.index_entry), c.sentence);
  }
}

}  // namespace
}  // namespace tallix::testing

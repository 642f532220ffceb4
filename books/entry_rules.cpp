/*
 * Decides whether a side, a cycle or a count may enter the books, and words what is wrong with a
 * side. form_refusal checks that the look-up found an account and leaves its flag to
 * refusal_of_flag; an empty optional means no objection. Nothing here keeps state or reads a file,
 * so callers pass in what they have looked up.
 */
#include "books/entry_rules.hpp"

#include "books/transaction_files.hpp"
#include "common/records/field_text.hpp"

namespace tallix {

namespace {

// A field as stored in quotes, the padding behind it dropped.
std::string quoted(std::string_view text) {
  std::string out(1, '"');
  out += without_padding(text);
  out += '"';
  return out;
}

}  // namespace

// The side matters for title accounts only: flag "T" gives kTitle for kPlus and nothing for
// kMinus.
std::optional<SideProblem> refusal_of_flag(std::string_view flag,
                                           EntrySide side) {
  if (deleted_flag(flag)) return SideProblem::kDeleted;
  if (side == EntrySide::kPlus && title_flag(flag)) return SideProblem::kTitle;
  return std::nullopt;
}

std::optional<SideProblem> form_refusal(
    const std::optional<FoundAccount>& found, EntrySide side) {
  if (!found) return SideProblem::kNotOnFile;
  return refusal_of_flag(found->account.flag, side);
}

// Zero bytes count as blanks, and empty text is blank because the loop finds nothing against it.
bool blank_side(std::string_view number) {
  for (const char c : number) {
    if (c != ' ' && c != '\0') return false;
  }
  return true;
}

// A NaN fails both comparisons and is refused.
bool cycle_accepted(float cycle) { return cycle >= 1.0F && cycle <= 12.0F; }

std::optional<NoRoom> no_room_for(float transaction_count,
                                  float auto_journal_count, int more,
                                  bool with_copies) {
  const auto added = static_cast<float>(more);
  // A count may reach the limit but not pass it: 9998 + 1 is taken, 9999 + 1 is refused.
  if (transaction_count + added > kMostTransactions) {
    return NoRoom::kJournalFull;
  }
  if (with_copies && auto_journal_count + added > kMostTransactions) {
    return NoRoom::kCopiesFull;
  }
  return std::nullopt;
}

std::string describe(SideProblem problem, EntrySide side,
                     std::string_view number, int index_entry) {
  const std::string which = side == EntrySide::kPlus ? "plus" : "minus";
  switch (problem) {
    case SideProblem::kNotOnFile:
      return which + " account " + quoted(number) + " is not on file";
    case SideProblem::kDeleted:
      return which + " account " + quoted(number) + " is deleted";
    case SideProblem::kTitle:
      return which + " account " + quoted(number) + " is a title account";
    case SideProblem::kBlank:
      return which + " account is blank";
    case SideProblem::kDamagedEntry:
      return which + " account " + quoted(number) +
             " is reached through damaged index entry " +
             std::to_string(index_entry);
    case SideProblem::kSameAccount:
      return "plus and minus account are the same account " + quoted(number);
  }
  return {};
}

}  // namespace tallix

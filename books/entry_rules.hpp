#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "books/account_files.hpp"

namespace tallix {

// The rules a transaction must meet to enter the books. The transaction
// form refuses exactly what `form_refusal`, `cycle_accepted` and
// `no_room_for` say, and an amount that `is_plain_decimal`
// (books/plain_decimal.hpp) does not take; the check of the books and the
// writers that store transactions without the form (the auto-journal posting,
// the bank import) add the further rules below on top, so what they accept is
// never wider than what the form accepts, and the form accepts what it always
// did.

enum class EntrySide { kPlus, kMinus };

// What is wrong with one side of a transaction.
enum class SideProblem {
  // The form's refusals.
  kNotOnFile,  // the look-up finds no index entry of the number
  kDeleted,    // a deleted account, on either side
  kTitle,      // a title account, on the plus side only
  // The further rules.
  kBlank,         // no account number at all (the form looks it up as 0)
  kDamagedEntry,  // found through an index entry whose record number is
                  // damaged: there is no account record behind it
  kSameAccount,   // both sides post to the one account
};

// The form's refusal of an account that the look-up found, from its flag:
// deleted on either side, a title account on the plus side.
std::optional<SideProblem> refusal_of_flag(std::string_view flag,
                                           EntrySide side);
// The form's refusal of a side, from what the look-up gave for it.
std::optional<SideProblem> form_refusal(
    const std::optional<FoundAccount>& found, EntrySide side);

// A side that holds only blanks names no account.
bool blank_side(std::string_view number);

// The cycle that option 1's question takes: 1 to 12, fractions included.
bool cycle_accepted(float cycle);

// Why `more` transactions (and as many auto-journal copies, `with_copies`)
// cannot be counted: the count fields hold at most 9999.
enum class NoRoom { kJournalFull, kCopiesFull };
std::optional<NoRoom> no_room_for(float transaction_count,
                                  float auto_journal_count, int more,
                                  bool with_copies);

// The one sentence that says what is wrong with a side, naming the number
// as given (the padding behind it dropped): "plus account "3001" is deleted",
// "minus account is blank", "plus account "12" is reached through damaged
// index entry 7", "plus and minus account are the same account "101"".
// `index_entry` is the damaged entry's position (kDamagedEntry only).
std::string describe(SideProblem problem, EntrySide side,
                     std::string_view number, int index_entry = 0);

}  // namespace tallix

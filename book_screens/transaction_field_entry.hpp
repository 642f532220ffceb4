#pragma once

#include <string>

#include "books/transaction_files.hpp"

namespace tallix {

class AccountFiles;
class Console;

// Where the form looks its accounts up: the index records 1 to
// account_count of the account files.
struct FormAccounts {
  AccountFiles& files;
  float account_count = 0.0F;
};

// The five texts taken on the transaction form.
struct TypedTransaction {
  std::string description;
  std::string amount;
  std::string date;
  std::string plus_account;
  std::string minus_account;
};

enum class FieldEntryEnd {
  kFilledIn,     // every field taken, both accounts found and accepted
  kEndOfEntry,   // entry only: the description was left empty
  kLeaveToMenu,  // Esc in the no-such-account dialogue
  kEndProgram,   // any other key in the no-such-account dialogue
};

struct FieldEntry {
  FieldEntryEnd end = FieldEntryEnd::kFilledIn;
  TypedTransaction typed;
};

// Entry of a new transaction on a drawn form: today's date, the working
// cycle and its month in the heading; the new transaction's number
// (`number`, transaction_count + 1) shown once the description is
// accepted; an empty date becomes today's date. Nothing is saved here.
FieldEntry new_transaction_field_entry(Console& console,
                                       const FormAccounts& accounts,
                                       float working_cycle, float number);

// Entry of a correction over the form showing `stored` (a transaction, or
// an auto-journal template). An empty description, amount or date comes
// back empty (the stored text stays); an empty account answer takes the
// stored account number, which is checked like a typed one.
FieldEntry correction_field_entry(Console& console,
                                  const FormAccounts& accounts,
                                  const Transaction& stored);

// A correction applied: each text that is not empty replaces its field;
// the cycle is never changed by a correction.
Transaction corrected(Transaction stored, const TypedTransaction& typed);

}  // namespace tallix

#pragma once

#include <optional>

#include "books/transaction_files.hpp"

namespace tallix {

class Console;
struct TransactionBooks;

// The number prompt in the prompt box: "0" or an empty answer gives none
// (back to the menu); anything else gives its value, the current number.
// A number beyond the number range counts as above every transaction.
std::optional<float> ask_transaction_number(Console& console);

// The record that a current number addresses: the number rounded, halves
// away from zero. None when it is above transaction_count or rounds below
// 1, where no transaction exists.
std::optional<int> transaction_record(float current_number,
                                      float transaction_count);

// Reads the record and shows it on a freshly drawn transaction form, with
// the current number as typed or advanced (not rounded) and the names of
// both accounts. Returns the transaction as read.
Transaction show_transaction(Console& console, TransactionBooks& books,
                             float current_number, int record);

}  // namespace tallix

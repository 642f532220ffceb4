#pragma once

#include <string>

#include "tallix-books/books_command.hpp"

namespace tallix {

class Figures;
class Storage;

// `reconciliation NUMBER [--csv]`: the account's finished statements and
// every side of it not reconciled. The text gives the statements, then the
// sides outstanding, then the last statement's ending balance; the CSV one
// row per side not reconciled (transaction,date,description,amount,status,
// the status blank or C), an empty line, then one row per statement
// (statement,ending_date,opening,ending).
BooksExit run_reconciliation(const std::string& account, bool csv,
                             const Figures& figures, Storage& books,
                             BooksCommandWorld& world);

}  // namespace tallix

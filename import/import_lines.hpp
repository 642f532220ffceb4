#pragma once

#include <string>

#include "import/import_plan.hpp"

namespace tallix {

// A transaction as the activity report lists it, in code page 437. Line A:
// its number from column 1, the description at 10, the amount at 40, the
// date at 60, the cycle at 70. Line B: the plus account and its name at 10,
// the minus account and its name at 40.
std::string report_line_a(int number, const Transaction& transaction);
std::string report_line_b(const ImportedTransaction& imported);

}  // namespace tallix

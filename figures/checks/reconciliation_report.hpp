#pragma once

#include <string>
#include <vector>

#include "figures/model/reconciliation.hpp"

namespace tallix {

class Figures;

// The accountant's form of a finished statement: the statement's ending
// balance, plus the deposits in transit, less the outstanding payments
// (each listed), equals the book balance at the ending date. When it does
// not, a line says by how much and why: sides not dated (counted among the
// outstanding, never in a balance at a date), sides reconciled though
// dated after the statement, statements before that do not add up.
// `account` is read with the statement on file.
std::vector<std::string> reconciliation_report_lines(
    const Figures& figures, const AccountReconciliation& account,
    int statement);

}  // namespace tallix

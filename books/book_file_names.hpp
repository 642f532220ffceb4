#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "books/account_record.hpp"
#include "books/bank_statement_record.hpp"
#include "books/brought_forward_record.hpp"
#include "books/closed_cycles_record.hpp"
#include "books/equity_range_record.hpp"
#include "books/generation_record.hpp"
#include "books/index_record.hpp"
#include "books/month_amounts_record.hpp"
#include "books/reconcile_mark_record.hpp"
#include "books/transaction_record.hpp"
#include "common/records/master_record.hpp"

namespace tallix {

// The names of the books' files and of what lies beside them, each stated
// once. The folder of the books may name them in any case (a name is found
// as the folder spells it); the upper-case forms compare names.

// The data files on the data drive, in the order a year-end close copies
// them and a reopen brings them back (the reconciliation's marks,
// statements and items brought forward last); the master file
// (MasterFile::kName) stands in the books' folder itself.
inline constexpr std::array<const char*, 11> kDataFileNames = {
    kAccountFileName,       kIndexFileName,         kBudgetFileName,
    kYearToDateFileName,    kJournalFileName,       kAutoJournalFileName,
    kReconcileMarkFileName, kBankStatementFileName, kBroughtForwardFileName,
    kClosedCyclesFileName,  kEquityRangeFileName};

// Beside the books: the listing printed to a file, the import's log, the
// audit log of every write (audit_entry.hpp), the folder of the exports.
inline constexpr const char* kListingFileName = "LPT1.PRN";
inline constexpr const char* kImportLogName = "IMPORT.LOG";
inline constexpr const char* kAuditLogName = "AUDIT.LOG";
inline constexpr const char* kExportFolder = "EXPORT";

// The logs beside the books that a year-end close archives with its year,
// the new year starting without them, and that a reopen brings back: the
// import's log, then the audit log, copied last so that it tells how every
// file copied came to be. Each is archived only when it is a regular file
// of the user's own and no link.
inline constexpr std::array<const char*, 2> kLogsOfTheYear = {kImportLogName,
                                                              kAuditLogName};

// The markers of a year-end close and of a reopen that a crash stopped
// (year_end.hpp).
inline constexpr const char* kClosingMarker = "CLOSING";
inline constexpr const char* kReopeningMarker = "REOPENING";

// A closed year's folder: "YEAR-" and four digits of the year.
inline constexpr std::string_view kClosedYearPrefix = "YEAR-";

// The files that are only ever replaced whole under the books' lock: the
// master file and its backup, the data files, the markers and the count of
// closes (TLGEN.DAT).
inline constexpr std::array<const char*, 11> kFilesReplacedWhole = {
    MasterFile::kName, MasterFile::kBackupName, kAccountFileName,
    kIndexFileName,    kBudgetFileName,         kYearToDateFileName,
    kJournalFileName,  kAutoJournalFileName,    kClosingMarker,
    kReopeningMarker,  kGenerationFileName};

// The files beside the books' own: the master file's backup, the listing,
// the import's log and the audit log.
inline constexpr std::array<const char*, 4> kBesideTheBooks = {
    MasterFile::kBackupName, kListingFileName, kImportLogName, kAuditLogName};

// The name with a to z made upper case.
std::string upper_case(std::string_view name);

// One of the files replaced whole, in any case: "tltran.dat".
bool replaced_whole(std::string_view name);

// A name that no output may take the place of, in any case: a file
// replaced whole, the equity range, the listing, the import's log or the
// audit log.
bool names_a_file_of_the_books(std::string_view name);

// "YEAR-1987" in any case: 1987; none for any other name.
std::optional<int> closed_year_named(std::string_view name);

}  // namespace tallix

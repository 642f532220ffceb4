#include "books/audited_files.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "books/account_record.hpp"
#include "books/audit_entry.hpp"
#include "books/bank_statement_record.hpp"
#include "books/book_file_names.hpp"
#include "books/brought_forward_record.hpp"
#include "books/index_record.hpp"
#include "books/month_amounts_record.hpp"
#include "books/reconcile_mark_record.hpp"
#include "books/transaction_record.hpp"
#include "books/year_end.hpp"
#include "common/records/master_record.hpp"

namespace tallix {

namespace {

// The files whose records are logged one by one; any other file of the
// books is logged whole.
const std::array<std::pair<const char*, int>, 10> kRecordLengths{{
    {MasterFile::kName, MasterFile::kRecordLength},
    {kAccountFileName, kAccountRecordLength},
    {kIndexFileName, kIndexRecordLength},
    {kBudgetFileName, kMonthAmountsRecordLength},
    {kYearToDateFileName, kMonthAmountsRecordLength},
    {kJournalFileName, kTransactionRecordLength},
    {kAutoJournalFileName, kTransactionRecordLength},
    {kReconcileMarkFileName, kReconcileMarkRecordLength},
    {kBankStatementFileName, kBankStatementRecordLength},
    {kBroughtForwardFileName, kBroughtForwardRecordLength},
}};

// The name without the folder of its data drive ("B/"), and whether it had
// one.
std::pair<std::string_view, bool> without_drive(std::string_view name) {
  if (name.size() > 2 && name[1] == '/' &&
      ((name[0] >= 'A' && name[0] <= 'Y') ||
       (name[0] >= 'a' && name[0] <= 'y'))) {
    return {name.substr(2), true};
  }
  return {name, false};
}

}  // namespace

std::string AuditedFiles::key(std::string_view name) {
  return upper_case(name);
}

AuditedFiles::AuditedFiles(const Storage& storage) {
  for (const std::string& name : book_files("  ", storage)) {
    const std::string base = key(name);
    if (base != key(kAuditLogName)) base_keys_.push_back(base);
  }
}

std::optional<int> AuditedFiles::record_length(std::string_view name) const {
  const auto [base, on_drive] = without_drive(name);
  const std::string base_key = key(base);
  if (base_key.find('/') != std::string::npos) return std::nullopt;
  if (std::find(base_keys_.begin(), base_keys_.end(), base_key) ==
      base_keys_.end()) {
    return std::nullopt;
  }
  // The master file lives in the books' folder itself, never on a drive.
  if (on_drive && is_master_file(base)) return std::nullopt;
  for (const auto& [known, length] : kRecordLengths) {
    if (upper_case(known) == base_key) return length;
  }
  return 0;
}

}  // namespace tallix

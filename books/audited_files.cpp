#include "books/audited_files.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "books/account_record.hpp"
#include "books/audit_entry.hpp"
#include "books/bank_statement_record.hpp"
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
const std::array<std::pair<std::string_view, int>, 10> kRecordLengths{{
    {"TLACTPW.DAT", MasterFile::kRecordLength},
    {"TALLIX.DAT", kAccountRecordLength},
    {"TALLIX.KEY", kIndexRecordLength},
    {"BUDGET.DAT", kMonthAmountsRecordLength},
    {"YTDAMT.DAT", kMonthAmountsRecordLength},
    {"TLTRAN.DAT", kTransactionRecordLength},
    {"TLAJOR.DAT", kTransactionRecordLength},
    {"TLMARK.DAT", kReconcileMarkRecordLength},
    {"TLSTMT.DAT", kBankStatementRecordLength},
    {"TLBFWD.DAT", kBroughtForwardRecordLength},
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
  std::string upper(name);
  std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  });
  return upper;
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
    if (known == base_key) return length;
  }
  return 0;
}

}  // namespace tallix

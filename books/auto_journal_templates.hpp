#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "books/transaction_files.hpp"

namespace tallix {

class MasterFile;
class Storage;

// One auto-journal template, a standing entry, as the books hold it: its
// record in TLajor.DAT and its fields.
struct AutoJournalTemplate {
  int number = 0;
  Transaction stored;
};

// The templates: records 1 to the count, less any never written (all its
// bytes zero). Such a record lies beyond the end of a file that a rewrite
// made shorter while the count still names it: the rewrite's rename is
// done, its count not yet.
std::vector<AutoJournalTemplate> read_auto_journal_templates(
    TransactionFiles& files, float count);

// The bytes of a TLajor.DAT holding `templates` as records 1 on, in whole
// 128-byte blocks, as a record file writes them (zero bytes after the last).
std::vector<std::uint8_t> auto_journal_file_bytes(
    std::span<const Transaction> templates);

// Puts `templates` in place of every template: the new file written beside
// the old one, synced and renamed over it (Storage::replace), then the
// count, written last and only when it changes. A crash before the rename
// leaves the old templates whole; one after it the new ones, since the
// records beyond the new file's end are none. The master record's count
// is the one `master` holds as read.
void rewrite_auto_journal_templates(Storage& storage, MasterFile& master,
                                    std::span<const Transaction> templates);

}  // namespace tallix

/*
 * Reads the auto-journal templates out of the books and writes a changed list back as one new
 * file. A read pairs each template with its record number, while a rewrite takes bare
 * transactions, so a template's place in the span becomes its new number. The master record's
 * count bounds a read, which is why file and count change within one save.
 */
#include "books/auto_journal_templates.hpp"

#include <algorithm>

#include "common/machine/number_text.hpp"
#include "common/records/data_file_name.hpp"
#include "common/records/master_record.hpp"
#include "common/records/record_file.hpp"
#include "common/records/storage.hpp"

namespace tallix {

namespace {

// A field's text cut or padded with blanks to its width.
void put_field(std::vector<std::uint8_t>& bytes, std::string_view text,
               int width) {
  for (int i = 0; i < width; ++i) {
    const auto at = static_cast<std::size_t>(i);
    bytes.push_back(
        static_cast<std::uint8_t>(at < text.size() ? text[at] : ' '));
  }
}

}  // namespace

std::vector<AutoJournalTemplate> read_auto_journal_templates(
    TransactionFiles& files, float count) {
  std::vector<AutoJournalTemplate> templates;
  // The count is a float, so the number is compared as one: 0 or less reads nothing, and 2.5 would
  // stop after record 2.
  for (int m = 1; static_cast<float>(m) <= count; ++m) {
    // A skipped record doesn't renumber the rest: with only 1 and 3 written, the list holds
    // numbers 1 and 3.
    if (std::optional<Transaction> stored =
            files.read_written_auto_journal(m)) {
      templates.push_back(AutoJournalTemplate{m, std::move(*stored)});
    }
  }
  return templates;
}

std::vector<std::uint8_t> auto_journal_file_bytes(
    std::span<const Transaction> templates) {
  using enum TransactionField;
  std::vector<std::uint8_t> bytes;
  for (const Transaction& t : templates) {
    // Fields follow each other with no separator, so an overlong text is cut here rather than
    // shifting those after it.
    put_field(bytes, t.description, kTransactionLayout.width(kDescription));
    put_field(bytes, t.cycle, kTransactionLayout.width(kCycle));
    put_field(bytes, t.amount, kTransactionLayout.width(kAmount));
    put_field(bytes, t.date, kTransactionLayout.width(kDate));
    put_field(bytes, t.plus_account, kTransactionLayout.width(kPlusAccount));
    put_field(bytes, t.minus_account, kTransactionLayout.width(kMinusAccount));
  }
  const std::size_t block = RecordFile::kBlockSize;
  // Rounds up to whole blocks: 130 bytes become 256, 128 stay 128, and no templates give no bytes.
  bytes.resize((bytes.size() + block - 1) / block * block, 0);
  return bytes;
}

void rewrite_auto_journal_templates(Storage& storage, MasterFile& master,
                                    std::span<const Transaction> templates) {
  const std::string name =
      data_file_name(master.record().data_drive, kAutoJournalFileName, storage);
  // One save: the audit log holds the new file and the count before either
  // is written.
  SaveOfWrites save(storage);
  storage.replace(name, auto_journal_file_bytes(templates));
  const auto count = static_cast<float>(templates.size());
  if (master.record().auto_journal_count != count) {
    master.write_count(MasterFile::kAutoJournalCount, count);
  }
  save.finish();
}

}  // namespace tallix

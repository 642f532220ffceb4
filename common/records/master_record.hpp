#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/records/field_layout.hpp"
#include "common/records/record_file.hpp"

namespace tallix {

class Storage;

// The master record: record 1 of TLACTPW.DAT, the one record that all the
// programs share.
struct MasterRecord {
  float account_count = 0.0F;
  float auto_journal_count = 0.0F;
  float spare_count_3 = 0.0F;
  float spare_count_4 = 0.0F;
  float transaction_count = 0.0F;
  float current_cycle = 0.0F;
  std::string password;      // 5 characters as stored
  std::string company_name;  // 32 characters as stored
  std::string data_drive;    // 2 characters as stored

  friend bool operator==(const MasterRecord&, const MasterRecord&) = default;
};

// The fields of master record 1, in their order: the six counts (the
// current cycle among them, as number text or as typed in set-up), then
// the password, the company name and the data drive, as stored.
enum class MasterField {
  kAccountCount = 1,
  kAutoJournalCount,
  kSpareCount3,
  kSpareCount4,
  kTransactionCount,
  kCurrentCycle,
  kPassword,
  kCompanyName,
  kDataDrive,
};
inline constexpr FieldLayout<MasterField, 9> kMasterLayout{
    {5, 5, 5, 5, 5, 5, 5, 32, 2}};
static_assert(kMasterLayout.record_length() == 69);

// The text of the first of the six count fields (the cycle the last) that
// reads beyond the number range; none when every one reads as a number.
std::optional<std::string> count_beyond_range(std::string_view record);

// Master record 1 from its bytes (fewer than 69 read as zero bytes beyond
// them): the counts and the cycle as their numeric value, one beyond the
// number range the error stop "Overflow"; the texts as stored.
MasterRecord decode_master_record(std::string_view record);

// Puts the text, cut or blank-padded to its width, into one field of master
// record 1 in the master file's bytes, every other byte as it was (a file
// too short for the field grows with zero bytes up to the field's end).
void put_master_field(std::vector<std::uint8_t>& file, MasterField field,
                      std::string_view text);
// The data drive of master record 1 in the master file's bytes; none when
// the file is shorter than the record.
std::optional<std::string> master_data_drive(
    std::span<const std::uint8_t> file);

// What set-up writes into the master record besides the counts, which start
// again from zero: the four texts exactly as typed (the cycle too is stored
// as typed, never converted).
struct MasterSetUp {
  std::string company_name;
  std::string password;
  std::string data_drive;
  std::string cycle;
};

// A count field of the master record that holds no count: neither blanks or
// zero bytes nor the number text of a whole number from 0 to 9999. Records
// beyond a count that reads as something else would be hidden from every
// reader, and a writer would number its next record from the wrong place.
struct DamagedCount {
  std::string field;    // "transaction count"
  std::string text;     // the field's bytes, blanks and zero bytes cut
  std::string problem;  // "transaction count "ZZZZZ" is not a number"
};

// The master file, open with its record buffer, and the one copy of the
// master record that the program works from. A program that changes a count
// assigns that one field and writes record 1 back, so every other byte goes
// back exactly as it was read; the copy follows every write, so no caller
// patches it.
class MasterFile {
 public:
  static constexpr const char* kName = "TLACTPW.DAT";
  // The previous master file, kept by set-up before it writes a new one.
  static constexpr const char* kBackupName = "TLACTPW.BAK";
  static constexpr int kRecordLength = kMasterLayout.record_length();
  // The six counts, password, company name and data drive.
  static constexpr std::array<int, 9> kWidths = kMasterLayout.widths;

  using Field = MasterField;
  using enum MasterField;

  // Opens the master file, creating it empty (readable by its owner only,
  // since it holds the password in the clear) when it does not exist.
  explicit MasterFile(Storage& storage);

  // Reads record 1 and converts its fields into the record kept.
  const MasterRecord& read();
  // The same, for a program that writes the books: a damaged count is the
  // error stop "Bad record number" naming the master file, before anything
  // can be written over the records it hides.
  const MasterRecord& read_to_write();
  // The record as last read or written; all zero and empty before that.
  const MasterRecord& record() const { return record_; }

  // Puts the number text of `count` into one count field and writes record 1.
  void write_count(Field field, float count);
  // Two counts at once, in one write of record 1: a save that adds to both
  // files is counted whole or not at all.
  void write_counts(Field first, float first_count, Field second,
                    float second_count);
  // Puts a whole cycle into current_cycle as set-up stores one typed, its
  // digits left-justified ("4    "), and writes record 1.
  void write_cycle(int cycle);
  // The company name and the password, as typed, in one write of record 1:
  // every other field goes back as it was read.
  void write_details(const std::string& company_name,
                     const std::string& password);
  // The whole of record 1 in one write, as set-up leaves it: the five
  // counts zero, the rest as given.
  void write_set_up(const MasterSetUp& set_up);

  // The count fields of record 1 (its bytes, zero bytes beyond their end)
  // that hold no count, in field order.
  static std::vector<DamagedCount> damaged_counts(
      std::span<const std::uint8_t> record);
  // Reads record 1 of an existing master file; none when there is no file.
  static std::optional<MasterRecord> read_if_present(Storage& storage);

  // Copies the master file as it stands to TLACTPW.BAK, so that books reset
  // by mistake can be brought back. A master record that counts nothing (all
  // its counts 0), an empty or a missing file keeps the backup there was: the
  // backup is always the last master record that counted anything, however
  // often set-up runs.
  static void keep_backup(Storage& storage);

 private:
  // The count field of the record kept.
  float& count(Field field);

  RecordFile file_;
  MasterRecord record_;
};

}  // namespace tallix

#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "books/account_kind.hpp"
#include "books/account_record.hpp"
#include "books/index_record.hpp"
#include "books/month_amounts_record.hpp"
#include "common/records/record_file.hpp"

namespace tallix {

class MasterFile;
class Storage;

// What the account look-up found: where the index entry stands, where the
// account lives, and the account itself.
struct FoundAccount {
  int index_position = 0;
  int record_number = 0;
  Account account;
};

// The index sort holds 4000 entries, which bounds the chart of accounts.
inline constexpr int kMostAccounts = 4000;

// Whether the chart has no room for another account.
bool chart_is_full(float account_count);

// How many index records account_count covers: positions 1 to the whole
// part of the count.
int index_length(float account_count);

// The type word of the kind the account number gives: "ASSET" ... or
// empty outside 1 to 4000.
std::string_view account_type(float number);

// The account files on the data drive. The account program opens all four
// for reading and writing; the transaction program only the account file
// and its index, for reading.
class AccountFiles {
 public:
  // The widths of an account record's fields and of an index entry's.
  static constexpr std::array<int, 5> kAccountWidths = kAccountLayout.widths;
  static constexpr std::array<int, 2> kIndexWidths = kIndexLayout.widths;
  enum class Use { kMaintenance, kLookUpOnly };

  AccountFiles(Storage& storage, std::string_view data_drive, Use use);

  // Index records 1 to account_count in turn; the first whose index number
  // has the value wanted, then its account record. Each index number is read
  // as a number once, the first time a look-up passes it; later look-ups
  // find a value already passed at once and read on from there only for one
  // not yet seen, so they end exactly as the scan from the first record
  // would: at the same entry, or with the same error stop at the same entry.
  std::optional<FoundAccount> find_account(float number, float account_count);
  // The same look-up, giving only the name of the account found, as it
  // stands in the record buffer: good until the account file is read again.
  std::optional<std::string_view> find_account_name(float number,
                                                    float account_count);

  // Adds an account behind the others, in the order of writes that keeps
  // the books whole: account record, index record, budget record,
  // year-to-date record, and last the master record with the new count.
  // Returns the new count; none, with nothing written, when the chart is
  // full.
  std::optional<float> append_account(MasterFile& master, float account_count,
                                      std::string_view typed_number,
                                      std::string_view name,
                                      std::string_view beginning_balance,
                                      std::string_view flag);

  // Writes the account found back with each non-empty value replacing its
  // field; the number, the spare amount and the index stay.
  void rewrite_account(const FoundAccount& found, std::string_view name,
                       std::string_view beginning_balance,
                       std::string_view flag);

  // Puts index records 1 to account_count into ascending order of their
  // numbers' values, equal values keeping their order, and rewrites every
  // one as number text. The table holds the first 4000 entries.
  void sort_index(float account_count);

  using IndexEntry = tallix::IndexEntry;
  IndexEntry read_index(int position);
  Account read_account(int record_number);
  // The account that index record i points to.
  Account read_indexed_account(int position);
  // The monthly amounts of account record n (the maintenance use only).
  BudgetRecord read_budget(int record_number);
  YearToDateRecord read_year_to_date(int record_number);

 private:
  // The index position of the look-up's answer.
  std::optional<int> find_position(float number, float account_count);
  // The record number the entry at a found position names.
  int record_at(int position);
  // The index changed: its numbers are read again as look-ups pass them.
  void forget_index_values();

  Storage& storage_;
  std::string index_name_;
  RecordFile accounts_;
  std::optional<RecordFile> budgets_;
  std::optional<RecordFile> year_to_date_;
  RecordFile index_;
  // How many index records look-ups have passed, and the first position of
  // each number value among them.
  int positions_passed_ = 0;
  struct ValueHash {
    std::size_t operator()(float value) const;
  };
  std::unordered_map<float, int, ValueHash> first_position_;
  // The record number each found position names, once it has been read
  // without an error stop; 0 until then.
  std::vector<int> record_at_;
};

}  // namespace tallix

#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "books/account_files.hpp"
#include "books/transaction_files.hpp"
#include "common/records/storage.hpp"

namespace tallix {

// The field layout of each kind of record.
template <typename Record>
struct RecordLayout;

template <>
struct RecordLayout<Account> {
  static constexpr std::array<int, 5> kWidths = kAccountLayout.widths;
  static Account make(const std::array<std::string_view, 5>& f) {
    return Account{std::string(f[0]), std::string(f[1]), std::string(f[2]),
                   std::string(f[3]), std::string(f[4])};
  }
};

template <>
struct RecordLayout<AccountFiles::IndexEntry> {
  static constexpr std::array<int, 2> kWidths = kIndexLayout.widths;
  static AccountFiles::IndexEntry make(
      const std::array<std::string_view, 2>& f) {
    return AccountFiles::IndexEntry{std::string(f[0]), std::string(f[1])};
  }
};

template <>
struct RecordLayout<Transaction> {
  static constexpr std::array<int, 6> kWidths = kTransactionLayout.widths;
  static Transaction make(const std::array<std::string_view, 6>& f) {
    return Transaction{std::string(f[0]), std::string(f[1]), std::string(f[2]),
                       std::string(f[3]), std::string(f[4]), std::string(f[5])};
  }
};

template <>
struct RecordLayout<BudgetRecord> {
  static constexpr std::array<int, kMonths> kWidths =
      kMonthAmountsLayout.widths;
  static BudgetRecord make(const std::array<std::string_view, kMonths>& f) {
    BudgetRecord record;
    std::copy(f.begin(), f.end(), record.months.begin());
    return record;
  }
};

template <>
struct RecordLayout<YearToDateRecord> {
  static constexpr std::array<int, kMonths> kWidths =
      kMonthAmountsLayout.widths;
  static YearToDateRecord make(const std::array<std::string_view, kMonths>& f) {
    YearToDateRecord record;
    std::copy(f.begin(), f.end(), record.months.begin());
    return record;
  }
};

// Records 1 to n of one file, kept as the file's bytes as read (a record
// the file does not hold is zero bytes): each is given as its fields when
// asked, so the books take no more memory than their files.
template <typename Record>
class RecordList {
 public:
  using Layout = RecordLayout<Record>;
  static constexpr std::size_t kFields = Layout::kWidths.size();
  static constexpr std::size_t kLength = [] {
    std::size_t length = 0;
    for (const int width : Layout::kWidths) {
      length += static_cast<std::size_t>(width);
    }
    return length;
  }();

  RecordList() = default;
  // Records 1 to `records` of the file (none when there is no file).
  RecordList(std::unique_ptr<WholeFile> file, std::size_t records)
      : file_(std::move(file)), size_(records) {
    if (file_ != nullptr) {
      const std::span<const std::uint8_t> bytes = file_->bytes();
      on_file_ =
          bytes.first(std::min(bytes.size() / kLength, records) * kLength);
    }
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Whole records of the file within 1 to n.
  std::size_t on_file() const { return on_file_.size() / kLength; }

  // The bytes of the record at i (record i + 1).
  std::string_view record(std::size_t i) const {
    const char* start =
        i < on_file()
            ? reinterpret_cast<const char*>(on_file_.data() + i * kLength)
            : kZeros.data();
    return std::string_view(start, kLength);
  }

  // Field n (from 1) of the record at i (record i + 1), padding included.
  std::string_view field(std::size_t i, int n) const {
    return field_of(record(i), n);
  }
  // The same by the record's named fields.
  template <typename Field>
  requires std::is_enum_v<Field> std::string_view field(std::size_t i, Field f)
  const { return field(i, static_cast<int>(f)); }

  // Field n (from 1) of a record's bytes, padding included; empty when there
  // is no record.
  template <typename Field>
  requires std::is_enum_v<Field>
  static std::string_view field_of(std::string_view record, Field f) {
    return field_of(record, static_cast<int>(f));
  }
  static std::string_view field_of(std::string_view record, int n) {
    if (record.empty()) return record;
    std::size_t at = 0;
    for (int f = 0; f + 1 < n; ++f) {
      at += static_cast<std::size_t>(
          Layout::kWidths[static_cast<std::size_t>(f)]);
    }
    return record.substr(at,
                         static_cast<std::size_t>(
                             Layout::kWidths[static_cast<std::size_t>(n - 1)]));
  }

  // The record at i (record i + 1).
  Record operator[](std::size_t i) const {
    std::array<std::string_view, kFields> fields;
    for (std::size_t f = 0; f < kFields; ++f) {
      fields[f] = field(i, static_cast<int>(f) + 1);
    }
    return Layout::make(fields);
  }

  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = Record;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Record;

    iterator(const RecordList* list, std::size_t i) : list_(list), i_(i) {}
    Record operator*() const { return (*list_)[i_]; }
    iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator==(const iterator& other) const { return i_ == other.i_; }

   private:
    const RecordList* list_;
    std::size_t i_;
  };
  iterator begin() const { return iterator(this, 0); }
  iterator end() const { return iterator(this, size()); }

 private:
  static constexpr std::array<char, kLength> kZeros{};
  std::unique_ptr<WholeFile> file_;
  std::span<const std::uint8_t> on_file_;
  std::size_t size_ = 0;
};

}  // namespace tallix

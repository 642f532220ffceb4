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

// Records 1 to n of one file, kept as the file's bytes as read (a record
// the file does not hold is zero bytes): each is given as its fields when
// asked, so the books take no more memory than their files.
template <typename Record>
class RecordList {
 public:
  using Codec = RecordCodec<Record>;
  static constexpr const auto& kLayout = Codec::kLayout;
  using Field = typename std::remove_cvref_t<decltype(kLayout)>::FieldType;
  static constexpr std::size_t kLength =
      static_cast<std::size_t>(kLayout.record_length());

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
  std::string_view field(std::size_t i, Field f) const {
    return field_of(record(i), f);
  }

  // Field n (from 1) of a record's bytes, padding included; empty when there
  // is no record.
  static std::string_view field_of(std::string_view record, Field f) {
    return kLayout.field_of(record, f);
  }
  static std::string_view field_of(std::string_view record, int n) {
    return field_of(record, static_cast<Field>(n));
  }

  // The record at i (record i + 1).
  Record operator[](std::size_t i) const { return Codec::decode(record(i)); }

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

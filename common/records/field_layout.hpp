#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tallix {

// The layout of one kind of record: its fields, numbered from 1 by an
// `enum class` in their order in the record, each of a fixed width, laid
// end to end; the record is as long as its widths together.
template <typename Field, std::size_t N>
struct FieldLayout {
  using FieldType = Field;
  std::array<int, N> widths{};

  static constexpr std::size_t kFields = N;

  static constexpr int number(Field field) { return static_cast<int>(field); }
  constexpr int width(Field field) const {
    return widths[static_cast<std::size_t>(number(field) - 1)];
  }
  constexpr int offset(Field field) const {
    int at = 0;
    for (int n = 1; n < number(field); ++n) {
      at += widths[static_cast<std::size_t>(n - 1)];
    }
    return at;
  }
  constexpr int record_length() const {
    int length = 0;
    for (const int w : widths) length += w;
    return length;
  }
  // The widths as a record file takes them.
  std::vector<int> layout() const {
    return std::vector<int>(widths.begin(), widths.end());
  }
  // The field in a record's bytes, padding included; empty when the record
  // is (no record behind it).
  constexpr std::string_view field_of(std::string_view record,
                                      Field field) const {
    if (record.empty()) return record;
    return record.substr(static_cast<std::size_t>(offset(field)),
                         static_cast<std::size_t>(width(field)));
  }
  // Every field of a record's bytes in field order, padding included.
  constexpr std::array<std::string_view, N> fields_of(
      std::string_view record) const {
    std::array<std::string_view, N> fields{};
    for (std::size_t n = 0; n < N; ++n) {
      fields[n] = field_of(record, static_cast<Field>(n + 1));
    }
    return fields;
  }
  // A record's bytes: the texts in field order, each cut or blank-padded to
  // its field's width.
  std::string encode(const std::array<std::string_view, N>& texts) const {
    std::string record;
    record.reserve(static_cast<std::size_t>(record_length()));
    for (std::size_t n = 0; n < N; ++n) {
      const auto width = static_cast<std::size_t>(widths[n]);
      const std::string_view text = texts[n].substr(0, width);
      record += text;
      record.append(width - text.size(), ' ');
    }
    return record;
  }
  // Puts the text, cut or blank-padded to the field's width, into the field
  // of the record that starts `record_at` bytes into a file's bytes; a file
  // too short for the field grows with zero bytes up to the field's end.
  void put(std::vector<std::uint8_t>& file, std::size_t record_at, Field field,
           std::string_view text) const {
    const std::size_t at = record_at + static_cast<std::size_t>(offset(field));
    const auto field_width = static_cast<std::size_t>(width(field));
    if (file.size() < at + field_width) file.resize(at + field_width, 0);
    for (std::size_t i = 0; i < field_width; ++i) {
      file[at + i] = static_cast<std::uint8_t>(i < text.size() ? text[i] : ' ');
    }
  }
  // Where record n (from 1) starts in its file's bytes.
  constexpr std::size_t record_at(int record_number) const {
    return static_cast<std::size_t>(record_number - 1) *
           static_cast<std::size_t>(record_length());
  }
};

// How one kind of record of the books is laid out, written and read: its
// header says it once, as `kLayout`, `encode` (the record's bytes, each field
// cut or blank-padded to its width) and `decode` (the record from its bytes,
// each field as stored, padding included).
template <typename Record>
struct RecordCodec;

template <typename Record>
std::string encode_record(const Record& record) {
  return RecordCodec<Record>::encode(record);
}
template <typename Record>
Record decode_record(std::string_view bytes) {
  return RecordCodec<Record>::decode(bytes);
}

}  // namespace tallix

/*
 * Turns audit log entries into bytes and back. Writing goes through append_audit_entry, which lays
 * down the header, the optional hash block, the raw old and new bytes and a closing line end;
 * audit_entry_length must count exactly those parts. Reading goes in steps: the header gives the
 * sizes, the hash block is decoded only when the header announces it, and the bytes are left for
 * the caller to place. Start entries carry files packed end to end by a second small format. The
 * master's password field is hashed first and blanked afterwards, since blanking destroys what the
 * hash needs. No state is kept between calls.
 */
#include "books/audit_entry.hpp"

#include <algorithm>

#include "books/book_file_names.hpp"

namespace tallix {

namespace {

// Appends exactly the field's width whatever the text's length, so fields put in layout order land
// at their offsets. A 32-wide field given "TALLIX.dat" gets 10 characters and 22 blanks; a longer
// text loses its tail without notice.
template <typename Field, std::size_t N>
void put_field(std::vector<std::uint8_t>& out,
               const FieldLayout<Field, N>& layout, Field field,
               std::string_view text) {
  const auto width = static_cast<std::size_t>(layout.width(field));
  const std::string_view kept = text.substr(0, width);
  out.insert(out.end(), kept.begin(), kept.end());
  out.insert(out.end(), width - kept.size(), ' ');
}

// Tabs and line ends would make the header hard to read by eye; the texts
// are names and words, so any such byte becomes a blank.
std::string plain(std::string_view text) {
  std::string kept(text);
  // The cast matters where char is signed: bytes of 128 and up would be negative, count as below
  // 32 and be blanked.
  std::replace_if(
      kept.begin(), kept.end(),
      [](char c) { return static_cast<unsigned char>(c) < 32; }, ' ');
  return kept;
}

std::string_view trimmed(std::string_view text) {
  // The blanks after a short name are passed over eight at a time: the
  // headers of a year's log hold a few hundred thousand of them.
  constexpr std::string_view kEightBlanks = "        ";
  std::size_t end = text.size();
  while (end >= kEightBlanks.size() &&
         text.substr(end - kEightBlanks.size(), kEightBlanks.size()) ==
             kEightBlanks) {
    // Only whole groups of eight go here, and the loop below takes the rest: 22 blanks need two
    // steps of eight, then six single ones. A field of blanks alone ends as an empty text.
    end -= kEightBlanks.size();
  }
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.substr(0, end);
}

// A field of the header at the place the layout gives it, worked out once.
template <AuditField F>
std::string_view header_field(std::string_view header) {
  constexpr auto at = static_cast<std::size_t>(kAuditLayout.offset(F));
  constexpr auto width = static_cast<std::size_t>(kAuditLayout.width(F));
  return header.substr(at, width);
}

// A field of digits alone (at most 18 of them), blanks after them; none
// otherwise. Read in one pass: four of them in every entry of the log.
std::optional<std::uint64_t> whole_number(std::string_view text) {
  // Eighteen digits stay below 10^18, which a 64-bit value holds, so the multiplication cannot
  // overflow. "12  " gives 12, while " 12", "1 2" and a blank field give none.
  constexpr std::size_t kMostDigits = 18;
  std::uint64_t value = 0;
  std::size_t at = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    if (at == kMostDigits) return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(text[at] - '0');
  }
  if (at == 0) return std::nullopt;
  for (; at < text.size(); ++at) {
    if (text[at] != ' ') return std::nullopt;
  }
  return value;
}

// A blank field passes because all_of holds for an empty range. Upper-case hexadecimal digits do
// not pass.
bool is_hash_or_blank(std::string_view text) {
  const std::string_view kept = trimmed(text);
  return std::all_of(kept.begin(), kept.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
  });
}

// One filled text is enough to bring in the whole block of 224 bytes, its other fields blank. The
// length count and the encoding both ask here, so they cannot disagree about the block.
bool has_hashes(const AuditEntry& entry) {
  return !entry.old_hash.empty() || !entry.salt.empty() ||
         !entry.old_secret.empty() || !entry.new_secret.empty();
}

}  // namespace

std::vector<std::uint8_t> encode_audit_entry(const AuditEntry& entry) {
  std::vector<std::uint8_t> out;
  out.reserve(audit_entry_length(entry));
  append_audit_entry(entry, out);
  return out;
}

// An entry with two 42-byte records and no hashes takes 202 + 42 + 42 + 1 = 287 bytes; with hashes
// it takes 511.
std::size_t audit_entry_length(const AuditEntry& entry) {
  return static_cast<std::size_t>(kAuditHeaderLength) +
         (has_hashes(entry) ? static_cast<std::size_t>(kAuditHashesLength)
                            : 0) +
         entry.old_bytes.size() + entry.new_bytes.size() + 1;
}

// Overwrites in place, so the entry's length and its other fields stay as they are. Writing stops
// at the end of a short span. Control characters go in unchanged here, unlike the texts that
// append_audit_entry passes through plain.
void set_audit_field(std::span<std::uint8_t> entry, AuditField field,
                     std::string_view text) {
  const auto at = static_cast<std::size_t>(kAuditLayout.offset(field));
  const auto width = static_cast<std::size_t>(kAuditLayout.width(field));
  for (std::size_t i = 0; i < width && at + i < entry.size(); ++i) {
    entry[at + i] = i < text.size() ? static_cast<std::uint8_t>(text[i])
                                    : std::uint8_t{' '};
  }
}

// Fields are only appended, never placed by offset, so the puts must follow the order of the
// layout. The record number has five characters and no room for a sign: it must lie within 0 to
// 99999 to be read back. Anything already in the buffer stays in front of the entry.
void append_audit_entry(const AuditEntry& entry,
                        std::vector<std::uint8_t>& out) {
  const auto put = [&out](AuditField field, std::string_view text) {
    put_field(out, kAuditLayout, field, text);
  };
  const bool hashes = has_hashes(entry);
  put(AuditField::kMark, kAuditMark);
  put(AuditField::kKind, std::string(1, static_cast<char>(entry.kind)));
  put(AuditField::kTime, plain(entry.time));
  put(AuditField::kProgram, plain(entry.program));
  put(AuditField::kUser, plain(entry.user));
  put(AuditField::kFile, plain(entry.file));
  put(AuditField::kRecord, std::to_string(entry.record));
  put(AuditField::kFileSize, std::to_string(entry.file_size));
  put(AuditField::kOldLength, std::to_string(entry.old_bytes.size()));
  put(AuditField::kNewLength, std::to_string(entry.new_bytes.size()));
  put(AuditField::kHashes, hashes ? "H" : " ");
  put(AuditField::kPrevious, entry.previous);
  put(AuditField::kEnd, "\n");
  if (hashes) {
    put_field(out, kAuditHashLayout, AuditHashField::kOldHash, entry.old_hash);
    put_field(out, kAuditHashLayout, AuditHashField::kSalt, entry.salt);
    put_field(out, kAuditHashLayout, AuditHashField::kOldSecret,
              entry.old_secret);
    put_field(out, kAuditHashLayout, AuditHashField::kNewSecret,
              entry.new_secret);
  }
  // The bytes go in raw and may themselves hold line ends, so a reader finds the entry's end from
  // the lengths in the header, not by searching for the last byte.
  out.insert(out.end(), entry.old_bytes.begin(), entry.old_bytes.end());
  out.insert(out.end(), entry.new_bytes.begin(), entry.new_bytes.end());
  out.push_back('\n');
}

std::optional<AuditHeader> decode_audit_header(
    std::span<const std::uint8_t> header) {
  AuditHeader read;
  // AuditHeader is itself an AuditSizes, so the one object takes both the entry's fields and the
  // sizes.
  if (!decode_audit_header_into(header, read.entry, read)) return std::nullopt;
  return read;
}

// Reads the first 202 bytes and ignores what follows. The mark and the line end at offset 201 are
// tested first, which turns away a position that is not the start of an entry before the numbers
// are read.
bool decode_audit_header_into(std::span<const std::uint8_t> header,
                              AuditEntry& entry, AuditSizes& sizes) {
  if (header.size() < static_cast<std::size_t>(kAuditHeaderLength)) {
    return false;
  }
  const std::string_view text(reinterpret_cast<const char*>(header.data()),
                              static_cast<std::size_t>(kAuditHeaderLength));
  if (header_field<AuditField::kMark>(text) != kAuditMark ||
      header_field<AuditField::kEnd>(text) != "\n") {
    return false;
  }
  const char kind = header_field<AuditField::kKind>(text)[0];
  if (kind != 'R' && kind != 'F' && kind != 'S' && kind != 'D') return false;
  // Set before the numbers are checked, so a false return further down can leave the entry with a
  // new kind beside its old texts.
  entry.kind = static_cast<AuditKind>(kind);
  const std::optional<std::uint64_t> record =
      whole_number(header_field<AuditField::kRecord>(text));
  const std::optional<std::uint64_t> size =
      whole_number(header_field<AuditField::kFileSize>(text));
  const std::optional<std::uint64_t> old_length =
      whole_number(header_field<AuditField::kOldLength>(text));
  const std::optional<std::uint64_t> new_length =
      whole_number(header_field<AuditField::kNewLength>(text));
  // The ten-digit length fields could say up to 9999999999; the bound of 64 MiB each keeps a
  // damaged header from asking for huge reads. The record's bound makes the later cast to int
  // exact.
  if (!record || *record > 99999 || !size || !old_length || !new_length ||
      *old_length > kMostEntryBytes || *new_length > kMostEntryBytes) {
    return false;
  }
  // The hash of the entry before is judged by the chain itself.
  const std::string_view hashes = header_field<AuditField::kHashes>(text);
  if (hashes != "H" && hashes != " ") return false;
  sizes.hashes = hashes == "H";
  entry.time.assign(trimmed(header_field<AuditField::kTime>(text)));
  entry.program.assign(trimmed(header_field<AuditField::kProgram>(text)));
  entry.user.assign(trimmed(header_field<AuditField::kUser>(text)));
  entry.file.assign(trimmed(header_field<AuditField::kFile>(text)));
  entry.record = static_cast<int>(*record);
  entry.file_size = *size;
  entry.previous.assign(trimmed(header_field<AuditField::kPrevious>(text)));
  // The hashes are the block's, when one follows.
  entry.old_hash.clear();
  // A reused entry would otherwise carry the hashes and bytes of the one decoded before it.
  entry.salt.clear();
  entry.old_secret.clear();
  entry.new_secret.clear();
  entry.old_bytes.clear();
  entry.new_bytes.clear();
  sizes.old_length = *old_length;
  sizes.new_length = *new_length;
  return true;
}

bool decode_audit_hashes(std::span<const std::uint8_t> hashes,
                         AuditHeader& header) {
  return decode_audit_hashes(hashes, header.entry);
}

bool decode_audit_hashes(std::span<const std::uint8_t> hashes,
                         AuditEntry& entry) {
  if (hashes.size() < static_cast<std::size_t>(kAuditHashesLength)) {
    return false;
  }
  const std::string_view text(reinterpret_cast<const char*>(hashes.data()),
                              static_cast<std::size_t>(kAuditHashesLength));
  const auto field = [&](AuditHashField f) {
    return kAuditHashLayout.field_of(text, f);
  };
  // All four fields are checked before any is assigned, so a false return leaves the entry
  // untouched.
  for (const AuditHashField f :
       {AuditHashField::kOldHash, AuditHashField::kSalt,
        AuditHashField::kOldSecret, AuditHashField::kNewSecret}) {
    if (!is_hash_or_blank(field(f))) return false;
  }
  entry.old_hash.assign(trimmed(field(AuditHashField::kOldHash)));
  entry.salt.assign(trimmed(field(AuditHashField::kSalt)));
  entry.old_secret.assign(trimmed(field(AuditHashField::kOldSecret)));
  entry.new_secret.assign(trimmed(field(AuditHashField::kNewSecret)));
  return true;
}

// Nothing counts the files or separates them: each head's length says where the next head begins.
// No files give no bytes.
std::vector<std::uint8_t> encode_start_files(std::span<const StartFile> files) {
  std::vector<std::uint8_t> out;
  for (const StartFile& file : files)
    append_start_file(file.name, file.bytes, out);
  return out;
}

void append_start_file(std::string_view name,
                       std::span<const std::uint8_t> bytes,
                       std::vector<std::uint8_t>& out) {
  const std::vector<std::uint8_t> head = start_file_head(name, bytes.size());
  out.insert(out.end(), head.begin(), head.end());
  out.insert(out.end(), bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> start_file_head(std::string_view name,
                                          std::size_t length) {
  std::vector<std::uint8_t> head;
  put_field(head, kStartFileLayout, StartFileField::kName, name);
  put_field(head, kStartFileLayout, StartFileField::kLength,
            std::to_string(length));
  return head;
}

// Walks from head to head until the bytes end exactly after a file. A first file of 100 bytes puts
// the second head at 42 + 100 = 142. Empty input gives an empty list, whereas a cut head, an
// unreadable length or too few bytes give none for the whole block.
std::optional<std::vector<StartFile>> decode_start_files(
    std::span<const std::uint8_t> bytes) {
  std::vector<StartFile> files;
  const auto head_length =
      static_cast<std::size_t>(kStartFileLayout.record_length());
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (bytes.size() - at < head_length) return std::nullopt;
    const std::string_view head(reinterpret_cast<const char*>(&bytes[at]),
                                head_length);
    const std::optional<std::uint64_t> length =
        whole_number(kStartFileLayout.field_of(head, StartFileField::kLength));
    at += head_length;
    // Comparing with what remains, instead of adding the length to the position, leaves no sum
    // that could overflow.
    if (!length || *length > bytes.size() - at) return std::nullopt;
    StartFile file;
    file.name = std::string(
        trimmed(kStartFileLayout.field_of(head, StartFileField::kName)));
    const auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(at);
    file.bytes.assign(begin, begin + static_cast<std::ptrdiff_t>(*length));
    at += static_cast<std::size_t>(*length);
    files.push_back(std::move(file));
  }
  return files;
}

bool is_master_file(std::string_view name) {
  // Asked for every entry the log replays: compared in place, without a
  // text in upper case.
  const std::string_view master = MasterFile::kName;
  const auto upper = [](char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  };
  // Given both ends, std::equal also demands equal lengths, so a name that merely begins like the
  // master's does not match. Only the letters a to z are folded, independent of the locale.
  return std::equal(name.begin(), name.end(), master.begin(), master.end(),
                    [&](char a, char b) { return upper(a) == upper(b); });
}

// Hashes the salt followed by the five bytes at offsets 30 to 34, padding included, so at least 35
// bytes are needed. Two secrets can be compared only when made with the same salt. Must run before
// blank_password, or it hashes blanks.
std::string password_secret(std::span<const std::uint8_t> master_bytes,
                            std::string_view salt, const AuditDigest& digest) {
  if (master_bytes.size() < kPasswordOffset + kPasswordLength) return {};
  std::vector<std::uint8_t> salted(salt.begin(), salt.end());
  const auto begin =
      master_bytes.begin() + static_cast<std::ptrdiff_t>(kPasswordOffset);
  salted.insert(salted.end(), begin,
                begin + static_cast<std::ptrdiff_t>(kPasswordLength));
  return digest(salted);
}

void blank_password(std::vector<std::uint8_t>& master_bytes) {
  // The explicit span picks the other overload; passing the vector itself would call this one
  // again without end.
  blank_password(std::span<std::uint8_t>(master_bytes));
}

// The length stays the same, so sizes worked out earlier still hold. Bytes too short to reach the
// whole field are left as they are.
void blank_password(std::span<std::uint8_t> master_bytes) {
  if (master_bytes.size() < kPasswordOffset + kPasswordLength) return;
  std::fill_n(
      master_bytes.begin() + static_cast<std::ptrdiff_t>(kPasswordOffset),
      kPasswordLength, ' ');
}

}  // namespace tallix

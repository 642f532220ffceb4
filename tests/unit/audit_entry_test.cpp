// The audit log's entries as bytes: each kind read back as written, and
// bytes that are no entry refused rather than guessed at.

#include "books/audit_entry.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallix {
namespace {

// The string's own length sets the count, so zero bytes inside it are kept, as in the 51 zeros of
// an old record.
std::vector<std::uint8_t> bytes(const std::string& text) {
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

// The entry the tests below vary. Old and new bytes are both 51 long, and the new ones hold a tab
// and a line feed (6 bytes and 45 blanks), so a decoder that took the first line feed for the end
// of the entry would fail here.
AuditEntry record_entry() {
  AuditEntry entry;
  entry.kind = AuditKind::kRecord;
  entry.time = "2026-12-31T12:00:00Z";
  entry.program = "transactions";
  entry.user = "anna";
  entry.file = "B/TLtran.DAT";
  entry.record = 9999;
  entry.file_size = 510080;
  entry.old_bytes = bytes(std::string(51, '\0'));
  entry.new_bytes = bytes("Rent\t\n" + std::string(45, ' '));
  entry.previous = std::string(64, 'a');
  return entry;
}

TEST(AuditEntry, EachKindReadsBackAsWritten) {
  AuditEntry master = record_entry();
  master.file = "TLACTPW.DAT";
  master.record = 1;
  master.salt = std::string(32, '1');
  master.old_secret = std::string(64, '2');
  master.new_secret = std::string(64, '3');
  // The old file is told by its hash alone, so its bytes are cleared. The removal below is copied
  // from this entry and keeps that hash, but has neither old nor new bytes.
  AuditEntry whole = record_entry();
  whole.kind = AuditKind::kFile;
  whole.record = 0;
  whole.old_hash = std::string(64, 'f');
  whole.old_bytes.clear();
  AuditEntry start = record_entry();
  start.kind = AuditKind::kStart;
  start.record = 0;
  start.old_bytes.clear();
  const StartFile files[] = {{"TLACTPW.DAT", bytes("abc")},
                             {"B/TLtran.DAT", {}}};
  // A start entry carries its files as one encoded list in the new bytes. The second file is
  // empty, which must still come back as an entry of the list.
  start.new_bytes = encode_start_files(files);
  AuditEntry removal = whole;
  removal.kind = AuditKind::kRemoval;
  removal.file = "B/CYCLES.dat";
  removal.file_size = 0;
  removal.new_bytes.clear();
  for (const AuditEntry& entry :
       {record_entry(), master, whole, start, removal}) {
    SCOPED_TRACE(static_cast<char>(entry.kind));
    const std::vector<std::uint8_t> raw = encode_audit_entry(entry);
    // Decoding goes in stages: the header alone must already tell the length of the whole entry,
    // then the hashes are read if the header says there are any, and the old and new bytes are cut
    // out last.
    const std::optional<AuditHeader> header = decode_audit_header(raw);
    ASSERT_TRUE(header.has_value());
    ASSERT_EQ(header->entry_length(), raw.size());
    AuditHeader read = *header;
    // The block of hashes, where there is one, starts right after the header. An entry without it
    // skips this step, and its hash fields must then compare equal as empty.
    if (read.hashes) {
      ASSERT_TRUE(decode_audit_hashes(
          std::span(raw).subspan(kAuditHeaderLength), read));
    }
    const auto begin =
        raw.begin() + static_cast<std::ptrdiff_t>(read.bytes_offset());
    // New bytes follow the old ones with nothing between, so the end of the old is the start of
    // the new. With lengths 51 and 51 the new bytes run from 51 to 102 past the offset.
    const auto old_end = begin + static_cast<std::ptrdiff_t>(read.old_length);
    read.entry.old_bytes.assign(begin, old_end);
    read.entry.new_bytes.assign(
        old_end, old_end + static_cast<std::ptrdiff_t>(read.new_length));
    EXPECT_EQ(read.entry, entry);
    EXPECT_EQ(raw.back(), '\n');
  }
  const std::optional<std::vector<StartFile>> read =
      decode_start_files(start.new_bytes);
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(read->size(), 2U);
  EXPECT_EQ((*read)[0].name, "TLACTPW.DAT");
  EXPECT_EQ((*read)[0].bytes, bytes("abc"));
  EXPECT_TRUE((*read)[1].bytes.empty());
}

TEST(AuditEntry, BytesThatAreNoEntryAreRefused) {
  const std::vector<std::uint8_t> good = encode_audit_entry(record_entry());
  struct Case {
    const char* name;
    std::size_t at;
    std::string put;
  };
  // The good entry's new length is 51, and the cases overwrite it from its first digit: "5x"
  // spoils the second digit, " 51" puts a blank first, and "51       7" has a digit after seven
  // blanks.
  const int length_at = kAuditLayout.offset(AuditField::kNewLength);
  const Case cases[] = {
      {"another mark", 0, "TXA2"},
      {"an unknown kind", 4, "Q"},
      {"a length that is no number", static_cast<std::size_t>(length_at), "5x"},
      {"a length beyond any file", static_cast<std::size_t>(length_at),
       "9999999999"},
      {"a blank before a length", static_cast<std::size_t>(length_at), " 51"},
      {"a digit after the blanks of a length",
       static_cast<std::size_t>(length_at), "51       7"},
      {"a record number that is blank",
       static_cast<std::size_t>(kAuditLayout.offset(AuditField::kRecord)),
       "     "},
      {"no line end after the header",
       static_cast<std::size_t>(kAuditHeaderLength - 1), " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case spoils a fresh copy and overwrites without changing its size, so a refusal comes
    // from that one fault and not from a short entry.
    std::vector<std::uint8_t> bad = good;
    std::copy(c.put.begin(), c.put.end(),
              bad.begin() + static_cast<std::ptrdiff_t>(c.at));
    EXPECT_FALSE(decode_audit_header(bad).has_value());
  }
  EXPECT_FALSE(decode_audit_header(std::span(good).first(100)).has_value());
  const StartFile file{"TLACTPW.DAT", bytes("abcdef")};
  std::vector<std::uint8_t> start = encode_start_files({&file, 1});
  // The file's own bytes come last in the list, so this takes away the "f": the head still says
  // six bytes and only five are left.
  start.pop_back();
  EXPECT_FALSE(decode_start_files(start).has_value());
}

TEST(AuditEntry, ThePasswordIsKeptAsASaltedHashAlone) {
  std::vector<std::uint8_t> master =
      bytes(std::string(30, ' ') + "SECRT" + std::string(34, ' '));
  // This digest returns its input unchanged, so the result shows exactly what would be hashed: the
  // salt followed by the five bytes from offset 30. A record too short to hold them gives an empty
  // text.
  const AuditDigest digest = [](std::span<const std::uint8_t> b) {
    return std::string(b.begin(), b.end());
  };
  EXPECT_EQ(password_secret(master, "salt", digest), "saltSECRT");
  EXPECT_EQ(password_secret(bytes("short"), "salt", digest), "");
  // Blanking overwrites in place: the record is still 69 bytes long, all of them blanks.
  blank_password(master);
  EXPECT_EQ(std::string(master.begin(), master.end()), std::string(69, ' '));
  EXPECT_TRUE(is_master_file("tlactpw.dat"));
  EXPECT_FALSE(is_master_file("B/TLACTPW.DAT"));
}

// The log's writer encodes an entry before the hash of the one before is
// known and sets it later, and builds a start entry file by file: the bytes
// are those of the entry encoded whole.
TEST(AuditEntry, AnEntryFinishedInPlaceIsTheEntryEncodedWhole) {
  AuditEntry entry = record_entry();
  AuditEntry open = entry;
  open.previous.clear();
  std::vector<std::uint8_t> out = bytes("before");
  // The entry is appended after six bytes that are already there. A field's offset counts from the
  // start of its entry, so those six must be skipped before the field is set, and they must come
  // out untouched.
  append_audit_entry(open, out);
  set_audit_field(std::span<std::uint8_t>(out).subspan(6),
                  AuditField::kPrevious, entry.previous);
  std::vector<std::uint8_t> whole = bytes("before");
  const std::vector<std::uint8_t> encoded = encode_audit_entry(entry);
  whole.insert(whole.end(), encoded.begin(), encoded.end());
  EXPECT_EQ(out, whole);

  AuditEntry start = record_entry();
  start.kind = AuditKind::kStart;
  const std::vector<StartFile> files = {
      {"TLACTPW.DAT", bytes(std::string(69, 'm'))},
      {"A-NAME-LONGER-THAN-THIRTY-TWO-BYTES.DAT", bytes("")},
      {"TLtran.DAT", bytes("t\n")}};
  start.new_bytes = encode_start_files(files);
  // Only the new bytes are cleared; the 51 old bytes stay and come before the files.
  AuditEntry empty = start;
  empty.new_bytes.clear();
  std::vector<std::uint8_t> built;
  append_audit_entry(empty, built);
  // The line end has to come off first, or the files would follow it. It is put back once the last
  // file is in.
  built.pop_back();
  std::size_t length = 0;
  for (const StartFile& file : files) {
    const std::size_t at = built.size();
    append_start_file(file.name, file.bytes, built);
    length += built.size() - at;
  }
  built.push_back('\n');
  // The header was encoded with a new length of zero. The sum of all heads and file bytes is known
  // only now, and setting it moves no other byte.
  set_audit_field(built, AuditField::kNewLength, std::to_string(length));
  EXPECT_EQ(built, encode_audit_entry(start));
  EXPECT_EQ(decode_start_files(start.new_bytes)->size(), files.size());

  // And as a new log is begun: the header with the files' length, then each
  // file's head and bytes, then the line end, never the entry whole.
  std::vector<std::uint8_t> streamed = encode_audit_entry(empty);
  streamed.pop_back();
  set_audit_field(streamed, AuditField::kNewLength, std::to_string(length));
  for (const StartFile& file : files) {
    const std::vector<std::uint8_t> head =
        start_file_head(file.name, file.bytes.size());
    streamed.insert(streamed.end(), head.begin(), head.end());
    streamed.insert(streamed.end(), file.bytes.begin(), file.bytes.end());
  }
  streamed.push_back('\n');
  EXPECT_EQ(streamed, encode_audit_entry(start));
}

// The room an entry takes in the log, told before it is encoded, so that
// it is put whole into one part of the held entries.
TEST(AuditEntry, ItsLengthIsToldBeforeItIsEncoded) {
  // The four entries differ in what makes up their length: a plain record, a salt without secrets,
  // an old hash with 3000 new bytes, and no bytes at all.
  AuditEntry master = record_entry();
  master.file = "TLACTPW.DAT";
  master.record = 1;
  master.salt = std::string(32, '1');
  AuditEntry whole_file = record_entry();
  whole_file.kind = AuditKind::kFile;
  whole_file.old_bytes.clear();
  whole_file.new_bytes = bytes(std::string(3000, 'f'));
  whole_file.old_hash = std::string(64, 'a');
  AuditEntry empty = record_entry();
  empty.old_bytes.clear();
  empty.new_bytes.clear();
  for (const AuditEntry& entry : {record_entry(), master, whole_file, empty}) {
    EXPECT_EQ(audit_entry_length(entry), encode_audit_entry(entry).size());
  }
}

}  // namespace
}  // namespace tallix

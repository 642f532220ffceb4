/*
 * Exercises fixed-length records on real files in a temporary folder, comparing what the record
 * file reports with the bytes on disk. A record number picks a stretch of the file, and one
 * buffer, seen as numbered fields, carries data both ways: fields are assigned and then written,
 * or a record is read and its fields looked at. Writes extend the file in blocks of 128 bytes,
 * while reads past the end give zeros. The later tests set a master file on the same storage and
 * check its decoding, its count writes and its refusal to go on from damaged counts.
 */
#include "common/records/record_file.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/machine/error_stop.hpp"
#include "common/records/master_record.hpp"
#include "support/program_fixture.hpp"

namespace tallix::testing {
namespace {

class RecordFiles : public ::testing::Test {
 protected:
  // `length` is the record's size in bytes and `layout` the widths of its fields, which add up to
  // that size in these tests. Fields are numbered from 1.
  RecordFile open(const std::string& name, int length,
                  std::vector<int> layout) {
    return RecordFile(storage.open(name, OpenOptions{}), length,
                      std::move(layout));
  }
  // Reads the disk directly, past the record file's own buffer, so a test sees what a write has
  // really left while the file is still open.
  std::vector<std::uint8_t> bytes(const std::string& name) const {
    return file_bytes(folder / name);
  }

  // Must stay above the storage: members are initialised in the order they are declared, and the
  // storage takes its path from this folder.
  TempFolder folder;
  PosixStorage storage{folder.path().string()};
};

TEST_F(RecordFiles, OpeningAMissingFileCreatesItEmptyAndRecordsReadAsZeros) {
  RecordFile file = open("NEW.DAT", 10, {5, 5});
  EXPECT_TRUE(bytes("NEW.DAT").empty());
  // Reading past the end is no error, even in an empty file: the buffer is filled with zeros.
  file.read(1);
  EXPECT_EQ(file.buffer(), std::vector<std::uint8_t>(10, 0));
  EXPECT_EQ(file.field(1), std::string(5, '\0'));
}

TEST_F(RecordFiles, AssignCutsAndPads) {
  RecordFile file = open("F.DAT", 10, {5, 5});
  // Too long a text loses its end, too short a one is filled with blanks. Zero bytes are thus the
  // mark of a field that was never assigned.
  file.assign(1, "ABCDEFG");
  file.assign(2, "AB");
  EXPECT_EQ(file.field(1), "ABCDE");
  EXPECT_EQ(file.field(2), "AB   ");
}

TEST_F(RecordFiles, WritesWholeBlocksAndKeepsTheirOtherBytes) {
  RecordFile file = open("T.DAT", 51, {20, 3, 10, 10, 4, 4});
  file.assign(1, "x");
  file.write(3);  // bytes 102-152: blocks 0 and 1
  std::vector<std::uint8_t> on_disk = bytes("T.DAT");
  // Record 3 ends at byte 152, inside the second block of 128, so the file grows to 256 bytes and
  // not to 153.
  ASSERT_EQ(on_disk.size(), 256U);
  EXPECT_EQ(on_disk[101], 0);
  EXPECT_EQ(on_disk[102], 'x');
  EXPECT_EQ(on_disk[121], ' ');  // the field's padding
  EXPECT_EQ(on_disk[152], 0);    // fields never assigned stay zero
  EXPECT_EQ(on_disk[153], 0);

  file.assign(1, "y");
  // Record 1 takes bytes 0 to 50 of block 0, which also holds the start of record 3 at byte 102.
  // The block has to keep that byte when it is written again.
  file.write(1);
  on_disk = bytes("T.DAT");
  EXPECT_EQ(on_disk.size(), 256U);
  EXPECT_EQ(on_disk[0], 'y');
  EXPECT_EQ(on_disk[102], 'x');
}

TEST_F(RecordFiles, ARecordCutShortByTheEndIsZeroFilled) {
  write_file(folder / "S.DAT", bytes_of("abcdefgh"));
  RecordFile file = open("S.DAT", 5, {5});
  // Record 2 starts at byte 5 of an eight-byte file: three bytes are there and two are filled in.
  file.read(2);
  EXPECT_EQ(file.field(1), std::string("fgh\0\0", 5));
  file.read(30000);
  EXPECT_EQ(file.field(1), std::string(5, '\0'));
}

TEST_F(RecordFiles, RecordNumbersOutsideOneTo32767AreErrorStops) {
  RecordFile file = open("R.DAT", 10, {10});
  // The three ways of being out of range stop with different kinds, so a single range check with
  // one error would not do.
  const std::pair<int, StopKind> cases[] = {
      {0, StopKind::kBadRecordNumber},
      {-1, StopKind::kIllegalFunctionCall},
      {32768, StopKind::kOverflow}};
  for (const auto& [number, kind] : cases) {
    for (const bool writing : {false, true}) {
      try {
        writing ? file.write(number) : file.read(number);
        ADD_FAILURE() << number;
      } catch (const ErrorStop& stop) {
        EXPECT_EQ(stop.kind(), kind);
      }
    }
  }
  // The refused writes must stop before anything reaches the disk.
  EXPECT_TRUE(bytes("R.DAT").empty());
  file.write(32767);
  // 32767 records of 10 bytes end at 327670, which rounds up to 2560 blocks of 128.
  EXPECT_EQ(bytes("R.DAT").size(), 327680U);
}

// Reads are served from memory after the first one; whatever mix of reads
// and writes comes, each read gives what the file holds, and the file holds
// whole blocks with every byte the writes left.
TEST_F(RecordFiles, ReadsSeeEveryEarlierWriteAndTheFileKeepsWholeBlocks) {
  // The model starts at 31 bytes, no whole block, so reads before the first write also meet a file
  // that ends inside a record.
  std::vector<std::uint8_t> model = bytes_of("existing bytes before any write");
  write_file(folder / "M.DAT", model);
  RecordFile file = open("M.DAT", 51, {20, 3, 10, 10, 4, 4});
  std::mt19937 engine(51);
  for (int step = 0; step < 300; ++step) {
    const int number = static_cast<int>(engine() % 40) + 1;
    const auto start = static_cast<std::size_t>(number - 1) * 51;
    if (engine() % 3 == 0) {
      const std::string text = "record " + std::to_string(step);
      file.assign(1, text);
      file.assign(6, "end");
      // Only fields 1 and 6 are assigned; the others keep what the buffer already held, so the
      // model has to take over the whole buffer.
      const std::vector<std::uint8_t> record = file.buffer();
      file.write(number);
      // Rounds the record's end up to a block: record 3 ends at 153, and 153 + 127 = 280 holds two
      // whole blocks, giving 256.
      const std::size_t blocks_end = (start + 51 + 127) / 128 * 128;
      if (model.size() < blocks_end) model.resize(blocks_end, 0);
      std::copy(record.begin(), record.end(),
                model.begin() + static_cast<std::ptrdiff_t>(start));
      ASSERT_EQ(bytes("M.DAT"), model) << "after writing record " << number;
    } else {
      file.read(number);
      std::vector<std::uint8_t> expected(51, 0);
      // Bytes past the model's end keep the zeros that `expected` was filled with.
      for (std::size_t i = 0; i < 51 && start + i < model.size(); ++i) {
        expected[i] = model[start + i];
      }
      ASSERT_EQ(file.buffer(), expected) << "reading record " << number;
    }
  }
}

TEST_F(RecordFiles, NamesAreMatchedWithoutCase) {
  write_file(folder / "TALLIX.DAT", bytes_of("old"));
  RecordFile file = open("TALLIX.dat", 3, {3});
  file.read(1);
  EXPECT_EQ(file.field(1), "old");
  // On a file system that tells case apart, a second file created under the requested spelling
  // would show here.
  EXPECT_FALSE(std::filesystem::exists(folder / "TALLIX.dat"));
}

TEST_F(RecordFiles, MasterRecordReadsItsNineFields) {
  const std::string record = " 12   3    0    0   45   7    pass Acme Ltd" +
                             std::string(24, ' ') + "B:";
  ASSERT_EQ(record.size(), 69U);
  write_file(folder / "TLACTPW.DAT", bytes_of(record));
  MasterFile master(storage);
  const MasterRecord values = master.read();
  EXPECT_EQ(values.account_count, 12.0F);
  EXPECT_EQ(values.auto_journal_count, 3.0F);
  EXPECT_EQ(values.transaction_count, 45.0F);
  EXPECT_EQ(values.current_cycle, 7.0F);
  EXPECT_EQ(values.password, "pass ");
  EXPECT_EQ(values.company_name, "Acme Ltd" + std::string(24, ' '));
  EXPECT_EQ(values.data_drive, "B:");

  // Writing back a count changes that field only.
  master.write_count(MasterFile::kTransactionCount, 46.0F);
  std::vector<std::uint8_t> expected = bytes_of(record);
  const std::string count = " 46  ";
  // Four counts of five bytes come first, so the transaction count starts at byte 20.
  std::copy(count.begin(), count.end(), expected.begin() + 20);
  // The 69-byte file grows to a whole block on its first write.
  expected.resize(128, 0);
  EXPECT_EQ(bytes("TLACTPW.DAT"), expected);
}

// The record a master file keeps is what a fresh reading of the file gives,
// after each kind of write: no caller has to patch it.
TEST_F(RecordFiles, MasterFileKeepsTheRecordItWrites) {
  MasterFile master(storage);
  // Nothing after the set-up writes spare counts 3 and 4, so their zeros in the expected bytes
  // come from here.
  master.write_set_up(MasterSetUp{"Acme Ltd", "pw", "B:", "7"});
  master.write_count(MasterFile::kAccountCount, 12.0F);
  master.write_counts(MasterFile::kTransactionCount, 46.0F,
                      MasterFile::kAutoJournalCount, 3.0F);
  // The counts as number text, the cycle as typed.
  std::vector<std::uint8_t> expected =
      bytes_of(std::string(" 12  ") + " 3   " + " 0   " + " 0   " + " 46  " +
               "7    " + "pw   " + "Acme Ltd" + std::string(24, ' ') + "B:");
  expected.resize(128, 0);
  EXPECT_EQ(bytes("TLACTPW.DAT"), expected);
  // The second master file has no record in memory yet, so it has to read the disk.
  EXPECT_TRUE(master.record() == MasterFile(storage).read());
}

// A count field holds blanks, zero bytes or the number text of a whole
// number from 0 to 9999; anything else is a damaged count, which a writer
// may not go on from.
TEST_F(RecordFiles, DamagedCountsAreToldAndStopAWriter) {
  struct Case {
    std::string counts;  // the five count fields, 25 bytes
    std::vector<std::string> damaged;
  };
  const std::string zeros(5, '\0');
  const Case cases[] = {
      {" 0    0    0    0    0   ", {}},
      {"     " + zeros + " 12  " + "9999 " + "0012 ", {}},
      {" 0    0    0    0   ZZZZZ",
       {"transaction count \"ZZZZZ\" is not a number"}},
      {"10000 0    -1   1.5  1E2 ",
       {"account count \"10000\" is not a whole number from 0 to 9999",
        "spare count 3 \"-1\" is not a whole number from 0 to 9999",
        "spare count 4 \"1.5\" is not a whole number from 0 to 9999",
        "transaction count \"1E2\" is not a number"}},
      {" 0   1 2   0    0    0   ",
       {"auto-journal count \"1 2\" is not a number"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counts);
    ASSERT_EQ(c.counts.size(), 25U);
    // Cycle, password, name and drive follow the 25 count bytes, making up the 69 of a master
    // record.
    const std::string record =
        c.counts + "3    " + "     " + std::string(32, ' ') + "  ";
    std::vector<std::string> problems;
    for (const DamagedCount& count :
         MasterFile::damaged_counts(bytes_of(record))) {
      problems.push_back(count.problem);
    }
    // Problems come in the order of the fields, and the error stop below names the first of them.
    EXPECT_EQ(problems, c.damaged);
    write_file(folder / "TLACTPW.DAT", bytes_of(record));
    MasterFile master(storage);
    if (c.damaged.empty()) {
      EXPECT_NO_THROW(master.read_to_write());
    } else {
      try {
        master.read_to_write();
        ADD_FAILURE() << "no error stop";
      } catch (const ErrorStop& stop) {
        EXPECT_EQ(stop.kind(), StopKind::kBadRecordNumber);
        EXPECT_EQ(stop.detail(), "TLACTPW.DAT: " + c.damaged.front());
      }
    }
  }
  // A short or empty record is zero bytes beyond its end: no damage.
  EXPECT_TRUE(MasterFile::damaged_counts({}).empty());
}

TEST_F(RecordFiles, MissingMasterFileReadsAsZeroBytes) {
  // Looking for the record must not create the file, whereas reading through a master file does,
  // as the last check shows.
  EXPECT_FALSE(MasterFile::read_if_present(storage).has_value());
  EXPECT_FALSE(std::filesystem::exists(folder / "TLACTPW.DAT"));
  MasterFile master(storage);
  const MasterRecord values = master.read();
  EXPECT_EQ(values.account_count, 0.0F);
  EXPECT_EQ(values.password, std::string(5, '\0'));
  EXPECT_TRUE(std::filesystem::exists(folder / "TLACTPW.DAT"));
}

}  // namespace
}  // namespace tallix::testing

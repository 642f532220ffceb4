// Look-ups answer from what earlier look-ups read of the index. Whatever
// they remember, each must end as the scan from index record 1 does: the
// same entry, or the same error stop.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "books/account_files.hpp"
#include "common/machine/error_stop.hpp"
#include "common/machine/number_text.hpp"
#include "common/records/master_record.hpp"
#include "support/memory_storage.hpp"
#include "support/record_bytes.hpp"

namespace tallix::testing {
namespace {

// An outcome that is an error stop, told by its kind.
std::string stopped(StopKind kind) {
  return "error stop of kind " + std::to_string(static_cast<int>(kind));
}

// The look-up as the books describe it, over the bytes as they stand: index
// records 1 to the count in turn, each number read afresh.
std::string scan_from_the_first_record(const MemoryStorage& storage,
                                       float number, float account_count) {
  const std::vector<std::uint8_t> none;
  const std::vector<std::uint8_t>* index = storage.find("TALLIX.key");
  const std::vector<std::uint8_t>* accounts = storage.find("TALLIX.dat");
  auto text_at = [](const std::vector<std::uint8_t>* file, std::size_t offset,
                    std::size_t width) {
    std::string text(width, '\0');
    for (std::size_t i = 0; file != nullptr && i < width; ++i) {
      if (offset + i < file->size())
        text[i] = static_cast<char>((*file)[offset + i]);
    }
    return text;
  };
  try {
    const int last = index_length(account_count);
    for (int position = 1; position <= last; ++position) {
      if (position > RecordFile::kHighestRecord) {
        throw ErrorStop(StopKind::kOverflow);
      }
      const auto offset = static_cast<std::size_t>(position - 1) * 10;
      if (numeric_value(text_at(index, offset, 5)) == number) {
        const int record =
            record_number(numeric_value(text_at(index, offset + 5, 5)));
        return std::to_string(position) + " -> " + std::to_string(record) +
               " " +
               text_at(accounts, static_cast<std::size_t>(record - 1) * 42 + 5,
                       16);
      }
    }
    return "not found";
  } catch (const ErrorStop& stop) {
    return stopped(stop.kind());
  }
}

std::string look_up(AccountFiles& files, float number, float account_count) {
  try {
    const std::optional<FoundAccount> found =
        files.find_account(number, account_count);
    if (!found) return "not found";
    return std::to_string(found->index_position) + " -> " +
           std::to_string(found->record_number) + " " + found->account.name;
  } catch (const ErrorStop& stop) {
    return stopped(stop.kind());
  }
}

// Numbers as typed, with leading zeros and blanks, damaged ones among them;
// record numbers that are whole, zero, negative, too large or no number.
const char* const kIndexNumbers[] = {"7",  " 7",   "0007", "12",  "1 2", "1e1",
                                     "10", "-0",   "0",    "abc", "",    "9E99",
                                     "3",  "0012", "4000", "&HC"};
const char* const kRecordNumbers[] = {" 1", " 2",    " 3", "0",
                                      "-3", "40000", "x",  " 2.4"};
const float kAskedFor[] = {
    7, 12, 10, 0, -0.0F, 3, 4000, 99, std::numeric_limits<float>::quiet_NaN()};

TEST(AccountLookUp, EndsAsTheScanFromTheFirstRecordWhateverCameBefore) {
  std::mt19937 engine(7);
  auto pick = [&engine](const auto& table) {
    return table[engine() % std::size(table)];
  };
  for (int round = 0; round < 200; ++round) {
    MemoryStorage storage;
    std::string index;
    std::string accounts;
    const int entries = static_cast<int>(engine() % 12);
    for (int i = 0; i < entries; ++i) {
      index += index_record(pick(kIndexNumbers), pick(kRecordNumbers));
      accounts += account_record("1", "account " + std::to_string(i + 1));
    }
    storage.put("TALLIX.key",
                std::vector<std::uint8_t>(index.begin(), index.end()));
    storage.put("TALLIX.dat",
                std::vector<std::uint8_t>(accounts.begin(), accounts.end()));
    MasterFile master(storage);
    AccountFiles files(storage, "  ", AccountFiles::Use::kMaintenance);
    float count = static_cast<float>(engine() % (entries + 3));
    for (int step = 0; step < 40; ++step) {
      SCOPED_TRACE("round " + std::to_string(round) + ", step " +
                   std::to_string(step) + ", count " + std::to_string(count));
      const unsigned what = engine() % 20;
      if (what == 0) {
        try {
          count = files
                      .append_account(master, count, pick(kIndexNumbers),
                                      "appended", "", "")
                      .value();
        } catch (const ErrorStop&) {
          // a damaged count; the books stay as they were
        }
      } else if (what == 1) {
        try {
          files.sort_index(count);
        } catch (const ErrorStop&) {
          // a damaged entry stops the sort before it writes
        }
      } else if (what == 2) {
        count = static_cast<float>(engine() % (entries + 3));
      } else {
        const float number = pick(kAskedFor);
        ASSERT_EQ(look_up(files, number, count),
                  scan_from_the_first_record(storage, number, count))
            << "asked for " << number;
      }
    }
  }
}

// A count beyond the last record number runs the scan into record 32768,
// the error stop "Overflow", for every number no entry before it holds,
// however often it is asked.
TEST(AccountLookUp, ACountBeyondTheLastRecordStopsEveryUnansweredLookUp) {
  MemoryStorage storage;
  const std::string index = index_record("5", " 1");
  storage.put("TALLIX.key",
              std::vector<std::uint8_t>(index.begin(), index.end()));
  const std::string account = account_record("5", "five");
  storage.put("TALLIX.dat",
              std::vector<std::uint8_t>(account.begin(), account.end()));
  AccountFiles files(storage, "  ", AccountFiles::Use::kLookUpOnly);
  for (int time = 0; time < 2; ++time) {
    EXPECT_EQ(look_up(files, 5, 1e30F), "1 -> 1 five" + std::string(12, ' '));
    EXPECT_EQ(look_up(files, 6, 1e30F), stopped(StopKind::kOverflow));
  }
  // Records past the end read as zeros, whose number is 0: the first of
  // them names record 0.
  EXPECT_EQ(look_up(files, 0, 1e30F), stopped(StopKind::kBadRecordNumber));
}

}  // namespace
}  // namespace tallix::testing

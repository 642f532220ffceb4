// The held bytes of a save: each run whole in one part, where it was put,
// and a run lengthened again and again keeps its bytes wherever it goes.

#include "books/bytes_in_parts.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tallix::testing {
namespace {

std::vector<std::uint8_t> filled(std::size_t length, std::uint8_t byte) {
  return std::vector<std::uint8_t>(length, byte);
}

std::vector<std::uint8_t> as_vector(std::span<const std::uint8_t> bytes) {
  return {bytes.begin(), bytes.end()};
}

TEST(BytesInParts, EachRunStaysWholeAndInItsPlace) {
  BytesInParts held;
  std::vector<BytesInParts::Place> places;
  std::vector<std::vector<std::uint8_t>> runs;
  // Runs of a record's length, then one larger than a part.
  for (int i = 0; i < 3000; ++i) {
    runs.push_back(filled(459, static_cast<std::uint8_t>(i)));
  }
  runs.push_back(filled(700 * 1024, 0xAB));
  runs.push_back(filled(10, 0xCD));
  for (const std::vector<std::uint8_t>& run : runs) {
    places.push_back(held.add(run));
  }
  std::vector<std::uint8_t> all;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    ASSERT_EQ(as_vector(held.bytes(places[i], runs[i].size())), runs[i]) << i;
    all.insert(all.end(), runs[i].begin(), runs[i].end());
  }
  std::vector<std::uint8_t> parts;
  for (const std::vector<std::uint8_t>& part : held.parts()) {
    parts.insert(parts.end(), part.begin(), part.end());
  }
  EXPECT_EQ(parts, all);
}

TEST(BytesInParts, ARunLengthenedKeepsItsBytesWhereverItGoes) {
  BytesInParts held;
  const BytesInParts::Place before = held.add(filled(5, 1));
  BytesInParts::Place place = held.add(filled(128, 2));
  std::vector<std::uint8_t> expected = filled(128, 2);
  // A batch's blocks, each following on from the run: far past a part.
  for (std::uint8_t block = 3; block < 250; ++block) {
    const std::size_t length = expected.size();
    place = held.lengthen(place, length, length + 4096);
    const std::span<std::uint8_t> run = held.bytes(place, length + 4096);
    ASSERT_TRUE(std::all_of(run.begin() + static_cast<std::ptrdiff_t>(length),
                            run.end(), [](std::uint8_t b) { return b == 0; }));
    std::fill(run.begin() + static_cast<std::ptrdiff_t>(length), run.end(),
              block);
    expected.resize(length + 4096, block);
    ASSERT_EQ(as_vector(held.bytes(place, expected.size())), expected);
  }
  EXPECT_EQ(as_vector(held.bytes(before, 5)), filled(5, 1));
  // A run that does not end the last part is moved to lengthen it.
  const BytesInParts::Place after = held.add(filled(3, 9));
  const BytesInParts::Place moved =
      held.lengthen(place, expected.size(), expected.size() + 1);
  expected.push_back(0);
  EXPECT_EQ(as_vector(held.bytes(moved, expected.size())), expected);
  EXPECT_EQ(as_vector(held.bytes(after, 3)), filled(3, 9));
}

}  // namespace
}  // namespace tallix::testing

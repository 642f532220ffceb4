// The image of a file the audit log keeps: the bytes a plain vector would
// hold, across the edges of its pages.

#include "books/file_image.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace tallix::testing {
namespace {

constexpr std::size_t kPage = 64 * 1024;

std::vector<std::uint8_t> run_of(std::size_t length, std::uint8_t first) {
  std::vector<std::uint8_t> bytes(length);
  for (std::size_t i = 0; i < length; ++i) {
    bytes[i] = static_cast<std::uint8_t>(first + i * 7);
  }
  return bytes;
}

// Each step is done to the image and to a vector; the two agree after it.
struct Step {
  enum class Kind { kAppend, kWrite, kResize } kind;
  std::size_t offset_or_size;
  std::size_t length;
};

struct Case {
  std::string name;
  std::vector<Step> steps;
};

TEST(FileImage, HoldsWhatAPlainVectorWouldAcrossItsPages) {
  using K = Step::Kind;
  const std::vector<Case> cases = {
      {"a record at a time past a page",
       {{K::kAppend, 0, 51}, {K::kAppend, 0, kPage}, {K::kAppend, 0, 51}}},
      {"a write across the edge of two pages",
       {{K::kResize, 2 * kPage + 10, 0}, {K::kWrite, kPage - 30, 128}}},
      {"a write of more than a page",
       {{K::kResize, 3 * kPage, 0}, {K::kWrite, 100, 2 * kPage + 5}}},
      {"shorter, then longer again: zeros where it was cut",
       {{K::kAppend, 0, kPage + 300},
        {K::kResize, kPage - 5, 0},
        {K::kResize, kPage + 600, 0}}},
      {"cut to nothing and grown",
       {{K::kAppend, 0, 500}, {K::kResize, 0, 0}, {K::kResize, 40, 0}}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    FileImage image;
    std::vector<std::uint8_t> plain;
    std::uint8_t seed = 1;
    for (const Step& step : each.steps) {
      const std::vector<std::uint8_t> bytes = run_of(step.length, seed++);
      switch (step.kind) {
        case K::kAppend:
          image.append(bytes);
          plain.insert(plain.end(), bytes.begin(), bytes.end());
          break;
        case K::kWrite:
          image.write(step.offset_or_size, bytes);
          std::copy(
              bytes.begin(), bytes.end(),
              plain.begin() + static_cast<std::ptrdiff_t>(step.offset_or_size));
          break;
        case K::kResize:
          image.resize(step.offset_or_size);
          plain.resize(step.offset_or_size, 0);
          break;
      }
      ASSERT_EQ(image.size(), plain.size());
      ASSERT_EQ(image.whole(), plain);
    }
    // A read from inside it runs to its end and no further.
    std::vector<std::uint8_t> tail(plain.size() + 10, 0xEE);
    const std::size_t from = plain.size() / 3;
    EXPECT_EQ(image.read(from, tail), plain.size() - from);
    EXPECT_TRUE(std::equal(plain.begin() + static_cast<std::ptrdiff_t>(from),
                           plain.end(), tail.begin()));
    EXPECT_EQ(image.read(plain.size(), tail), 0U);
  }
}

}  // namespace
}  // namespace tallix::testing

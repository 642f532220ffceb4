#include <gtest/gtest.h>

#include <string>

#include "common/machine/cp437.hpp"

namespace tallix {
namespace {

// Printable ASCII is passed through eight bytes at a time: any other byte,
// wherever it stands in a longer text, must still be converted.
TEST(Cp437Utf8, EveryByteAtEveryPlaceOfALongTextIsConverted) {
  for (int code = 0; code <= 255; ++code) {
    const std::string one(1, static_cast<char>(code));
    const std::string glyph = cp437_to_utf8(one);
    for (std::size_t at = 0; at < 17; ++at) {
      std::string text(17, 'a');
      text[at] = static_cast<char>(code);
      const std::string expected =
          std::string(at, 'a') + glyph + std::string(16 - at, 'a');
      EXPECT_EQ(cp437_to_utf8(text), expected)
          << "code " << code << " at " << at;
      std::string appended = "x";
      append_cp437_as_utf8(appended, text);
      EXPECT_EQ(appended, "x" + expected) << "code " << code << " at " << at;
    }
  }
}

TEST(Cp437Utf8, ControlCodesAndHighBytesAreNeverPassedThrough) {
  for (const int code : {0, 1, 31, 127, 128, 255}) {
    const std::string glyph =
        cp437_to_utf8(std::string(1, static_cast<char>(code)));
    EXPECT_NE(glyph, std::string(1, static_cast<char>(code))) << code;
  }
  EXPECT_EQ(cp437_to_utf8(" ~ printable ASCII ~ "), " ~ printable ASCII ~ ");
}

}  // namespace
}  // namespace tallix

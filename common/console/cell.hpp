#pragma once

#include <cstdint>

namespace tallix {

// A colour pair: foreground 0-15 on background 0-7, as the PC text screen has
// them.
struct Colours {
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;

  friend bool operator==(const Colours&, const Colours&) = default;
};

inline constexpr Colours kNormalColours{7, 0};
inline constexpr Colours kHighlightColours{15, 0};

// One character cell: a code page 437 byte and the colours it was written in.
struct Cell {
  std::uint8_t code = ' ';
  Colours colours = kNormalColours;

  friend bool operator==(const Cell&, const Cell&) = default;
};

}  // namespace tallix

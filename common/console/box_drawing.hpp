/*
 * Gives each byte for drawing double-line and single-line frames a name; only the double set has
 * tees, for a dividing rule inside a frame.
 */
#pragma once

namespace tallix::box {

// The frame characters of menus and prompt boxes, as code page 437 bytes.
inline constexpr char kDoubleTopLeft = '\xC9';      // ╔
// These bytes are negative where char is signed: widened to int, '\xCD' would be -51 and not 205,
// so cast to unsigned char first.
inline constexpr char kDoubleHorizontal = '\xCD';   // ═
inline constexpr char kDoubleTopRight = '\xBB';     // ╗
inline constexpr char kDoubleVertical = '\xBA';     // ║
inline constexpr char kDoubleLeftTee = '\xCC';      // ╠
inline constexpr char kDoubleRightTee = '\xB9';     // ╣
inline constexpr char kDoubleBottomLeft = '\xC8';   // ╚
inline constexpr char kDoubleBottomRight = '\xBC';  // ╝
inline constexpr char kSingleTopLeft = '\xDA';      // ┌
inline constexpr char kSingleHorizontal = '\xC4';   // ─
inline constexpr char kSingleTopRight = '\xBF';     // ┐
inline constexpr char kSingleVertical = '\xB3';     // │
inline constexpr char kSingleBottomLeft = '\xC0';   // └
inline constexpr char kSingleBottomRight = '\xD9';  // ┘

}  // namespace tallix::box

#pragma once

#include <string>
#include <string_view>

namespace tallix {

// Where a listing's figures go: the 80-column screen, whose columns hold
// kScreenFigureWidth characters each, or a place with room for the whole
// figure (the printer, standard output, the exports).
enum class FigureRoom { kWhole, kScreenColumns };

// The characters of a figure column on the screen: "-" and 20 digits do
// not fit, "-1234567890123.45" does.
inline constexpr int kScreenFigureWidth = 17;

// Whether a figure's text fits a column of `width` characters.
bool fits_column(std::string_view figure, int width);

// A figure as its column shows it: whole when it fits or the room takes
// it whole, else the overflow mark, "*" across the column, as spreadsheets
// show a figure too wide, so that the line never runs past its last column.
std::string figure_in_column(std::string figure, FigureRoom room,
                             int width = kScreenFigureWidth);

}  // namespace tallix

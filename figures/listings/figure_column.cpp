/*
 * Tells whether a figure's text fits its column and otherwise swaps it for asterisks, taking a
 * negative width as an empty column.
 */
#include "figures/listings/figure_column.hpp"

namespace tallix {

bool fits_column(std::string_view figure, int width) {
  return figure.size() <= static_cast<std::size_t>(width < 0 ? 0 : width);
}

std::string figure_in_column(std::string figure, FigureRoom room, int width) {
  if (room == FigureRoom::kWhole || fits_column(figure, width)) return figure;
  return std::string(static_cast<std::size_t>(width < 0 ? 0 : width), '*');
}

}  // namespace tallix

#pragma once

#include <string>
#include <vector>

#include "figures/model/amount.hpp"

namespace tallix {

// The scale of a chart of amounts: `bands` equal steps of a round size (1,
// 2 or 5 times a power of ten) from `lowest` up, holding every amount and
// zero, zero on the edge between two bands (or at the bottom or top).
struct ChartScale {
  Amount lowest;
  Amount step;
  int bands = 1;
  int places = 0;  // the decimal places of the step: those of its marks

  // The amount at edge N (0 the bottom, `bands` the top).
  Amount edge(int n) const;
  // The edge zero lies on.
  int zero_edge() const;
  // Where an amount lies, in bands from the bottom (0 to `bands`); for
  // drawing only.
  double position(const Amount& value) const;
  // The text of edge N's mark: "20000", "-2.5" is never one, "0.05".
  std::string mark(int n) const { return edge(n).text(places); }
};

// The finest round scale of at most `most_bands` bands that holds every
// amount (all of them zero: one band of the smallest step).
ChartScale chart_scale(const std::vector<Amount>& amounts, int most_bands);

}  // namespace tallix

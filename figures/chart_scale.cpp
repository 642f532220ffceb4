/*
 * Picks a round step for a chart's scale and the whole number of bands that hold every amount and
 * zero. Steps of 1, 2 and 5 times a power of ten are tried from the finest up, and the first that
 * needs few enough bands is taken. Doubles give a first count, which exact amounts then correct.
 */
#include "figures/chart_scale.hpp"

#include <algorithm>
#include <cmath>

namespace tallix {

namespace {

// The smallest step a chart takes: one cent.
constexpr int kFinestPower = -2;
constexpr int kCoarsestPower = 20;

// m x 10^power exactly.
Amount round_step(int m, int power) {
  std::string text = std::to_string(m);
  if (power >= 0) {
    text += std::string(static_cast<std::size_t>(power), '0');
  } else {
    // Holds for a single digit m only: 5 and -2 give "0.05", 5 and -1 give "0.5".
    text = "0." + std::string(static_cast<std::size_t>(-power - 1), '0') + text;
  }
  return Amount::read_plain(text).value_or(PlainDecimal{}).value;
}

Amount times(const Amount& step, int n) {
  // Adds step by step to stay exact; n is a count of bands and so stays small.
  Amount sum;
  const Amount part = n < 0 ? -step : step;
  for (int i = 0; i < (n < 0 ? -n : n); ++i) sum += part;
  return sum;
}

}  // namespace

Amount ChartScale::edge(int n) const { return lowest + times(step, n); }

int ChartScale::zero_edge() const {
  // The lowest edge is a whole number of steps below zero, so one edge falls exactly on zero.
  for (int n = 0; n <= bands; ++n) {
    if (edge(n).is_zero()) return n;
  }
  return 0;
}

double ChartScale::position(const Amount& value) const {
  return (value - lowest).approximate() / step.approximate();
}

ChartScale chart_scale(const std::vector<Amount>& amounts, int most_bands) {
  // Both start at zero, so zero is on the scale even when all amounts have one sign. Amounts of -3
  // and 12 with at most 5 bands pass over step 2 (2 + 6 bands) and take step 5 (1 + 3), from -5 to
  // 15.
  Amount least;
  Amount most;
  for (const Amount& amount : amounts) {
    least = std::min(least, amount);
    most = std::max(most, amount);
  }
  const double low = least.approximate();
  const double high = most.approximate();
  ChartScale scale;
  for (int power = kFinestPower; power <= kCoarsestPower; ++power) {
    for (const int m : {1, 2, 5}) {
      const Amount step = round_step(m, power);
      const double size = step.approximate();
      // The small allowance keeps rounding in the division from adding a band when the amount lies
      // on an edge.
      int below = static_cast<int>(std::ceil(-low / size - 1e-9));
      int above = static_cast<int>(std::ceil(high / size - 1e-9));
      if (below + above > most_bands || below < 0 || above < 0) continue;
      // The doubles only guess: the edges hold every amount exactly.
      while (-times(step, below) > least) ++below;
      while (times(step, above) < most) ++above;
      // The exact correction may have added a band, so the limit is tested again.
      if (below + above > most_bands) continue;
      scale.lowest = -times(step, below);
      scale.step = step;
      // With no amounts, or only zeros, both counts are 0; one band is still kept.
      scale.bands = std::max(1, below + above);
      scale.places = std::max(0, -power);
      return scale;
    }
  }
  scale.step = round_step(1, kCoarsestPower);
  return scale;
}

}  // namespace tallix

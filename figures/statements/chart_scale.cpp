#include "figures/statements/chart_scale.hpp"

#include <algorithm>
#include <cmath>

namespace tallix {

namespace {

// The smallest step a chart takes: one cent.
constexpr int kFinestPower = -2;
constexpr int kCoarsestPower = 20;

Amount times(const Amount& step, int n) {
  Amount sum;
  const Amount part = n < 0 ? -step : step;
  for (int i = 0; i < (n < 0 ? -n : n); ++i) sum += part;
  return sum;
}

// m x 10^power exactly.
Amount round_step(int m, int power) {
  if (power >= 0) {
    Amount step = Amount::whole(m);
    for (int i = 0; i < power; ++i) step = times(step, 10);
    return step;
  }
  const std::string text =
      "0." + std::string(static_cast<std::size_t>(-power - 1), '0') +
      std::to_string(m);
  return Amount::read_plain(text).value_or(PlainDecimal{}).value;
}

}  // namespace

Amount ChartScale::edge(int n) const { return lowest + times(step, n); }

int ChartScale::zero_edge() const {
  for (int n = 0; n <= bands; ++n) {
    if (edge(n).is_zero()) return n;
  }
  return 0;
}

double ChartScale::position(const Amount& value) const {
  return (value - lowest).approximate() / step.approximate();
}

ChartScale chart_scale(const std::vector<Amount>& amounts, int most_bands) {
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
      const double bands_below = std::ceil(-low / size - 1e-9);
      const double bands_above = std::ceil(high / size - 1e-9);
      // Far too many bands for this step: tried as a double, never as a
      // whole number it cannot hold.
      if (bands_below + bands_above > most_bands) continue;
      int below = std::max(0, static_cast<int>(bands_below));
      int above = std::max(0, static_cast<int>(bands_above));
      // The doubles only guess: the edges hold every amount exactly.
      while (-times(step, below) > least) ++below;
      while (times(step, above) < most) ++above;
      if (below + above > most_bands) continue;
      scale.lowest = -times(step, below);
      scale.step = step;
      scale.bands = std::max(1, below + above);
      scale.places = std::max(0, -power);
      return scale;
    }
  }
  // Beyond every step: the coarsest, zero in the middle; the bars stop at
  // the top and the bottom.
  scale.step = round_step(5, kCoarsestPower);
  scale.bands = std::max(2, most_bands - most_bands % 2);
  scale.lowest = -times(scale.step, scale.bands / 2);
  return scale;
}

}  // namespace tallix

#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "figures/model/amount.hpp"

namespace tallix {

// How far the search for a set of amounts went.
enum class SearchReach {
  kSetsOfThree,  // every single amount, every pair, every set of three
  kPairs,        // every single amount and every pair: too many for threes
};

// What the search found: the one set of amounts that makes the difference,
// or none, or more than one (and then it names none of them).
struct DifferenceSearch {
  enum class Outcome { kOne, kNone, kSeveral };
  Outcome outcome = Outcome::kNone;
  std::vector<std::size_t> set;  // places in the amounts searched, with kOne
  SearchReach reach = SearchReach::kSetsOfThree;
  std::size_t searched = 0;  // how many amounts it searched among
};

// Sets of three are tried among this many amounts at most; above it only
// single amounts and pairs, so that a search always ends at once.
inline constexpr std::size_t kMostAmountsForThrees = 1000;

// Looks for sets of one, two or three of the amounts (each used once) that
// add up to `difference`, stopping at the second set found.
DifferenceSearch search_difference(const std::vector<Amount>& amounts,
                                   const Amount& difference);

// What was tried: "tried sides, pairs, threes of 12 uncleared".
std::string search_reach_text(const DifferenceSearch& search);

}  // namespace tallix

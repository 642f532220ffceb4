/*
 * Finds the one, two or three amounts of a list that add up to a difference, and words how far the
 * search went. The amounts are ranked by value once; then single amounts, pairs and threes are
 * tried in turn, each by fixing all but the last amount and finding the last by binary search
 * among the ranks after them. The three rounds count into one tally, so a single amount and a pair
 * that both fit already make several.
 */
#include "figures/model/difference_search.hpp"

#include <algorithm>
#include <numeric>

namespace tallix {

namespace {

// The amounts in order of value with their places, so that the amount a
// set still needs is found by a binary search.
class SortedAmounts {
 public:
  explicit SortedAmounts(const std::vector<Amount>& amounts)
      : amounts_(amounts), order_(amounts.size()) {
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    // Equal amounts stay in the order of their places: 5, 3, 5 gives the places 1, 0, 2.
    std::stable_sort(order_.begin(), order_.end(),
                     [this](std::size_t a, std::size_t b) {
                       return amounts_[a] < amounts_[b];
                     });
  }

  std::size_t size() const { return order_.size(); }
  const Amount& at(std::size_t rank) const { return amounts_[order_[rank]]; }
  std::size_t place(std::size_t rank) const { return order_[rank]; }

  // The ranks from `from` on whose amount is `wanted`.
  std::pair<std::size_t, std::size_t> equal_from(std::size_t from,
                                                 const Amount& wanted) const {
    // Ends at the first rank from `from` on whose amount is not below the wanted one. When none is
    // equal, or `from` is already the size, both ends come back the same: an empty range.
    std::size_t low = from;
    std::size_t high = size();
    while (low < high) {
      const std::size_t mid = low + (high - low) / 2;
      if (at(mid) < wanted) {
        low = mid + 1;
      } else {
        high = mid;
      }
    }
    std::size_t end = low;
    while (end < size() && at(end) == wanted) ++end;
    return {low, end};
  }

 private:
  // Held by reference, so the vector given must outlive this object and stay unchanged.
  const std::vector<Amount>& amounts_;
  std::vector<std::size_t> order_;
};

// Collects the sets found, stopping at the second.
class Found {
 public:
  bool enough() const { return count_ >= 2; }
  void add(std::vector<std::size_t> set, std::size_t how_many = 1) {
    // Only the first set is kept, since result() names a set only when the count ends at one. A
    // `how_many` above one stands for equal amounts that could each complete the set.
    if (count_ == 0) first_ = std::move(set);
    count_ += how_many;
  }
  DifferenceSearch result(SearchReach reach, std::size_t searched) const {
    DifferenceSearch search;
    search.reach = reach;
    search.searched = searched;
    if (count_ == 1) {
      search.outcome = DifferenceSearch::Outcome::kOne;
      search.set = first_;
      std::sort(search.set.begin(), search.set.end());
    } else if (count_ > 1) {
      search.outcome = DifferenceSearch::Outcome::kSeveral;
    }
    return search;
  }

 private:
  std::size_t count_ = 0;
  std::vector<std::size_t> first_;
};

}  // namespace

DifferenceSearch search_difference(const std::vector<Amount>& amounts,
                                   const Amount& difference) {
  const SortedAmounts sorted(amounts);
  const std::size_t n = sorted.size();
  const SearchReach reach = n <= kMostAmountsForThrees
                                ? SearchReach::kSetsOfThree
                                : SearchReach::kPairs;
  Found found;
  // Single amounts.
  {
    const auto [begin, end] = sorted.equal_from(0, difference);
    if (begin < end) found.add({sorted.place(begin)}, end - begin);
  }
  // Pairs: the second of each after the first in the order of value.
  for (std::size_t i = 0; i < n && !found.enough(); ++i) {
    // Starting at i + 1 keeps an amount from pairing with itself and meets each pair once. With 5,
    // 3, 5 and a difference of 8, the lowest amount 3 wants 5, which ranks 1 and 2 hold: two sets
    // at once.
    const auto [begin, end] =
        sorted.equal_from(i + 1, difference - sorted.at(i));
    if (begin < end) {
      found.add({sorted.place(i), sorted.place(begin)}, end - begin);
    }
  }
  if (reach == SearchReach::kSetsOfThree) {
    for (std::size_t i = 0; i < n && !found.enough(); ++i) {
      // At the limit of 1000 amounts these loops meet at most 499,500 pairs, with one binary
      // search for each.
      for (std::size_t j = i + 1; j < n && !found.enough(); ++j) {
        const auto [begin, end] =
            sorted.equal_from(j + 1, difference - sorted.at(i) - sorted.at(j));
        if (begin < end) {
          found.add({sorted.place(i), sorted.place(j), sorted.place(begin)},
                    end - begin);
        }
      }
    }
  }
  return found.result(reach, n);
}

std::string search_reach_text(const DifferenceSearch& search) {
  const std::string count = std::to_string(search.searched);
  if (search.reach == SearchReach::kSetsOfThree) {
    return "tried sides, pairs, threes of " + count + " uncleared";
  }
  return "tried sides, pairs of " + count + " uncleared (no threes)";
}

}  // namespace tallix

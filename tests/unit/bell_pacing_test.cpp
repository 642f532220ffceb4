/*
 * Checks how requested bells are spread out in time, with made-up clock times instead of sleeping.
 * ask() leaves a bell waiting, ring_now() takes one when its time has come, and until_next() tells
 * how long that will be. The order of calls matters, because a ring starts the 100 ms gap that
 * holds back the one after it.
 */
#include "common/platform/bell_pacing.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

namespace tallix {
namespace {

using std::chrono::milliseconds;
using Clock = BellPacing::Clock;

// An hour past the clock's epoch, so at(0) is not the same as a default time_point.
const Clock::time_point kStart{std::chrono::hours(1)};

Clock::time_point at(int ms) { return kStart + milliseconds(ms); }

// The times (ms from the start) at which bells ring when the wait for keys
// looks at them every millisecond up to `until`.
std::vector<int> rung_between(BellPacing& pacing, int from, int until) {
  std::vector<int> rung;
  for (int ms = from; ms <= until; ++ms) {
    // A loop and not an if: two bells let through in the same millisecond would show as a repeated
    // number.
    while (pacing.ring_now(at(ms))) {
      rung.push_back(ms);
    }
  }
  return rung;
}

TEST(BellPacing, EveryBellOfOneKeyIsHeardAbout100MsApart) {
  struct Case {
    const char* name;
    int asked_at_once;
    std::vector<int> rung;
  };
  const Case cases[] = {
      {"one bell rings at once", 1, {0}},
      {"two in a row are two bells", 2, {0, 100}},
      {"three", 3, {0, 100, 200}},
      // A flood (5,000 refused keys pasted) rings a few times, then stops.
      {"a flood keeps only a few", 5000, {0, 100, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BellPacing pacing;
    for (int i = 0; i < c.asked_at_once; ++i) {
      pacing.ask();
    }
    EXPECT_EQ(rung_between(pacing, 0, 60'000), c.rung);
  }
}

TEST(BellPacing, TheWaitForKeysKnowsWhenTheNextBellIsDue) {
  BellPacing pacing;
  EXPECT_EQ(pacing.until_next(at(0)), std::nullopt) << "nothing waits";
  pacing.ask();
  pacing.ask();
  EXPECT_EQ(pacing.until_next(at(0)), Clock::duration::zero());
  ASSERT_TRUE(pacing.ring_now(at(0)));
  EXPECT_FALSE(pacing.ring_now(at(99)));
  // Rung at 0, so due at 100: 40 ms remain at 60.
  EXPECT_EQ(pacing.until_next(at(60)), milliseconds(40));
  EXPECT_TRUE(pacing.ring_now(at(100)));
  EXPECT_EQ(pacing.until_next(at(100)), std::nullopt);
}

TEST(BellPacing, ABellAfterAQuietSpellRingsAtOnce) {
  BellPacing pacing;
  pacing.ask();
  ASSERT_TRUE(pacing.ring_now(at(0)));
  pacing.ask();
  // Asked for after the ring at 0, so it stays silent from 30 to 99.
  EXPECT_EQ(rung_between(pacing, 30, 200), std::vector<int>{100})
      << "too close to the one before: it waits its turn";
  pacing.ask();
  EXPECT_TRUE(pacing.ring_now(at(5000)));
}

}  // namespace
}  // namespace tallix

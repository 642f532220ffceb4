/*
 * Keeps a capped count of waiting bells and the last ring's time, which ring_now and until_next
 * test against the same gap.
 */
#include "common/platform/bell_pacing.hpp"

namespace tallix {

void BellPacing::ask() {
  if (waiting_ < kMostWaiting) {
    ++waiting_;
  }
}

bool BellPacing::ring_now(Clock::time_point now) {
  if (waiting_ == 0 || (last_rung_ && now - *last_rung_ < kGap)) {
    return false;
  }
  --waiting_;
  last_rung_ = now;
  return true;
}

std::optional<BellPacing::Clock::duration> BellPacing::until_next(
    Clock::time_point now) const {
  if (waiting_ == 0) {
    return std::nullopt;
  }
  if (!last_rung_ || now - *last_rung_ >= kGap) {
    return Clock::duration::zero();
  }
  // With the last ring at 0 ms and now at 30 ms, 70 ms remain.
  return *last_rung_ + kGap - now;
}

}  // namespace tallix

#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "common/console/terminal.hpp"

namespace tallix::bench {

// The key script ran out before the program ended.
class KeysRanOut : public std::runtime_error {
 public:
  KeysRanOut() : std::runtime_error("the keys ran out") {}
};

// A terminal that shows nothing: a run's cost without the cost of drawing.
// Each byte of the script is one key.
class NullTerminal final : public Terminal {
 public:
  explicit NullTerminal(std::string_view keys) : keys_(keys) {}

  void present(const Screen&) override {}
  KeyResult wait_key() override {
    if (next_ == keys_.size()) throw KeysRanOut();
    return KeyResult(keys_[next_++]);
  }
  void beep() override {}
  void chirp() override {}

 private:
  std::string keys_;
  std::size_t next_ = 0;
};

}  // namespace tallix::bench

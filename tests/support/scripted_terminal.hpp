#pragma once

#include <deque>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/console/screen.hpp"
#include "common/console/terminal.hpp"

namespace tallix::testing {

// The program asked for a key after the script's last one.
class ScriptEnded : public std::runtime_error {
 public:
  ScriptEnded() : std::runtime_error("the key script ran out") {}
};

// A terminal with no terminal: keys come from a script, the bell is counted.
class ScriptedTerminal final : public Terminal {
 public:
  // Each byte one key.
  void type(std::string_view keys);
  void press(const KeyResult& key) { keys_.push_back(key); }
  void enter() { press(KeyResult(key::kEnter)); }

  std::size_t keys_left() const { return keys_.size(); }
  int beeps() const { return beeps_; }
  int chirps() const { return chirps_; }
  // The screens shown, oldest first (the latest few hundred).
  const std::deque<Screen>& presented() const { return presented_; }

  void present(const Screen& screen) override;
  KeyResult wait_key() override;
  void beep() override { ++beeps_; }
  void chirp() override { ++chirps_; }

 private:
  std::deque<KeyResult> keys_;
  int beeps_ = 0;
  int chirps_ = 0;
  std::deque<Screen> presented_;
};

}  // namespace tallix::testing

namespace tallix {
// A key in a failed expectation: "character 97" or "scan 72".
void PrintTo(const KeyResult& key, std::ostream* out);
}  // namespace tallix

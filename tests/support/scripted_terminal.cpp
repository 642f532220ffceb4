/*
 * Plays queued keys to a program and keeps the screens it presents; once the queue is empty,
 * asking for a key throws instead of waiting.
 */
#include "support/scripted_terminal.hpp"

namespace tallix::testing {

void ScriptedTerminal::type(std::string_view keys) {
  for (const char c : keys) {
    keys_.emplace_back(c);
  }
}

void ScriptedTerminal::present(const Screen& screen) {
  constexpr std::size_t kKept = 256;
  presented_.push_back(screen);
  // The 257th screen pushes out the oldest, so a long script cannot pile up screens without limit.
  if (presented_.size() > kKept) {
    presented_.pop_front();
  }
}

KeyResult ScriptedTerminal::wait_key() {
  if (keys_.empty()) {
    throw ScriptEnded();
  }
  KeyResult key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace tallix::testing

namespace tallix {
void PrintTo(const KeyResult& key, std::ostream* out) {
  if (key.is_character()) {
    *out << "character "
         << static_cast<int>(static_cast<unsigned char>(key.character()));
  } else {
    *out << "scan " << static_cast<int>(key.scan());
  }
}
}  // namespace tallix

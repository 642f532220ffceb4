#pragma once

#include <optional>
#include <utility>

#include "common/console/console.hpp"

namespace tallix {

// The beep-and-ask-again loop of the questions: `ask` asks once and gives
// the answer, or none when the answer is refused; a refused answer beeps and
// the question is asked again.
template <typename Ask>
auto ask_until_accepted(Console& console, Ask ask) {
  for (;;) {
    if (auto answer = ask()) {
      return *std::move(answer);
    }
    console.beep();
  }
}

}  // namespace tallix

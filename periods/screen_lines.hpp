#pragma once

#include <string>
#include <vector>

// The periods program's screens ask in the prompt box with the lines below
// it, as every program does.
#include "common/screens/box_questions.hpp"

namespace tallix {

// Numbers in a list: "110, 120, 150".
std::string listed(const std::vector<std::string>& items);

}  // namespace tallix

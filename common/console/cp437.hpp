#pragma once

// The table between code page 437 and Unicode lives with the machine's other
// conventions, below every layer that shows or writes text.
#include "machine/cp437.hpp"

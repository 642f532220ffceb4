#pragma once

// Books for the figures' tests: the one builder of books under the names
// these tests know it by. The data drive is the current folder.

#include "support/book_builder.hpp"

namespace tallix::testing {

using FigureAccount = BookAccount;
using FiguresBooks = BookBuilder;

}  // namespace tallix::testing

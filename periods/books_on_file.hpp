#pragma once

#include <optional>

#include "figures/figures.hpp"

namespace tallix {

class Storage;

// Whether set-up has written the books: a master file holding at least one
// byte. Nothing is created.
bool books_on_file(Storage& storage);

// The books of the current folder with every figure, read afresh for one
// option; none when set-up has not written them. A missing drive folder, a
// bad drive name and a file that cannot be read are the error stops the
// other programs give there.
std::optional<Figures> read_figures(Storage& storage);

}  // namespace tallix

#pragma once

#include <optional>

#include "reports/figures/figures.hpp"

namespace tallix {

class Storage;

// The books of the current folder with their figures, read afresh for one
// pass through the menu; none when set-up has not written them (no master
// file, or an empty one). A drive whose folder is missing, a bad drive name
// and a file that cannot be read are the error stops the other programs
// give. Nothing is created or written.
std::optional<Figures> read_the_books(Storage& storage);

}  // namespace tallix

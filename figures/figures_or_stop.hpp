#pragma once

#include <functional>
#include <optional>

#include "figures/figures.hpp"

namespace tallix {

class Storage;

// The books of the current folder with every figure, read afresh; none when
// set-up has not written them (no master file, or an empty one). A drive
// whose folder is missing, a bad drive name and a file that cannot be read
// are the error stops the other programs give there; a program that stops
// otherwise on a drive does so in `before_a_drive_stop`, which runs first.
// Nothing is created or written.
std::optional<Figures> figures_or_stop(
    Storage& storage, const std::function<void()>& before_a_drive_stop = {});

}  // namespace tallix

#pragma once

#include <optional>

#include "figures/figures.hpp"

namespace tallix {

class Storage;
struct MasterRecord;

// The error stop the other programs give when they open the account file
// on the master record's data drive: "Too many files" for a drive whose
// folder is missing, "Bad file name" for a drive that names no place.
void check_data_drive(const MasterRecord& master, const Storage& storage);

// The books of the current folder with their figures, read afresh for one
// pass through the menu; none when set-up has not written them (no master
// file, or an empty one). A drive whose folder is missing, a bad drive name
// and a file that cannot be read are the error stops the other programs
// give. Nothing is created or written.
std::optional<Figures> read_the_books(Storage& storage);

}  // namespace tallix

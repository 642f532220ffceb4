#pragma once

namespace tallix {

class Storage;
struct MasterRecord;

// The error stop the other programs give when they open the account file
// on the master record's data drive: "Too many files" for a drive whose
// folder is missing, "Bad file name" for a drive that names no place.
void check_data_drive(const MasterRecord& master, const Storage& storage);

}  // namespace tallix

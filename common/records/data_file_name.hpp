#pragma once

#include <string>
#include <string_view>

namespace tallix {

class Storage;

// The name of a data file on the drive that `data_drive` names (its two
// stored characters, blanks included, put in front of the file's own name).
// A drive letter A to Y with ":" (either case) is the folder of that letter
// in upper case inside the current folder; two blanks are the current folder
// itself; anything else stays the start of the file name. A drive whose
// folder does not exist is the error stop "Too many files" (naming the
// folder); a name with a control character, a drive letter outside A to Y,
// or a name that would leave the current folder is "Bad file name".
std::string data_file_name(std::string_view data_drive,
                           std::string_view file_name, const Storage& storage);

}  // namespace tallix

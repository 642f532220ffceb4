#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tallix {

// Files of the books already read whole and found as they stand on the
// disk, by their names as the audit log gives them: the check hands the
// files that hold exactly what the log gave them on to the reading of the
// books, which takes each one it names alike from here instead of reading
// it again.
using FilesAtHand = std::map<std::string, std::vector<std::uint8_t>>;

}  // namespace tallix

#pragma once

#include <string>
#include <vector>

namespace tallix {

class Storage;

// Why the exports may not be written into the folder `folder` of `storage`
// as it stands; empty when they may (it may also not be there yet). In a
// folder others may write, another user could have made EXPORT/ theirs, or
// put a link or a FIFO in it for a file of the export, and so have the
// books written to them: the folder must be a folder of the user's own and
// no link, and each of `names` in it, where it exists, a file of the user's
// own and no link, a FIFO or a device. (A folder in the place of a file
// is left to the write, which fails on it.) The words fit a prompt box:
// "EXPORT belongs to another user", "EXPORT/books.ledger is a FIFO".
std::string export_folder_refusal(const Storage& storage,
                                  const std::string& folder,
                                  const std::vector<std::string>& names);

}  // namespace tallix

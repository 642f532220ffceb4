/*
 * Reads the master record first, because its data drive is needed to open the other files.
 */
#include "transactions/open_files.hpp"

namespace tallix {

OpenFiles::OpenFiles(Storage& storage)
    : master_file(storage),
      master(master_file.read()),
      working_cycle(master.current_cycle),
      accounts(storage, master.data_drive, AccountFiles::Use::kLookUpOnly),
      transactions(storage, master.data_drive) {}

}  // namespace tallix

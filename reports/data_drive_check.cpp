/*
 * Builds the account file's name on the data drive only for the error stop a bad drive raises.
 */
#include "reports/data_drive_check.hpp"

#include "books/account_record.hpp"
#include "common/records/data_file_name.hpp"
#include "common/records/master_record.hpp"

namespace tallix {

void check_data_drive(const MasterRecord& master, const Storage& storage) {
  data_file_name(master.data_drive, kAccountFileName, storage);
}

}  // namespace tallix

#pragma once

#include <optional>

#include "common/records/master_record.hpp"

namespace tallix {

class Storage;

// The master record, when set-up has written one: none when there is no
// master file or it holds no byte. Nothing is created.
std::optional<MasterRecord> master_on_file(Storage& storage);

}  // namespace tallix

#pragma once

#include <string>

namespace tallix::bench {

// A capacity year with its audit log in `folder` (which must exist): the
// capacity chart, its 9999 transactions stored in batches of 50 as imports
// store them, then 2000 of them corrected one save each, every write through
// the audited storage as the programs make it.
void write_audit_year(const std::string& folder);

}  // namespace tallix::bench

#pragma once

#include <ostream>
#include <string>

namespace tallix::bench {

// tallix-books on a capacity year with its audit log (12,200 entries):
// the check beside the check of the same books without the log, and the
// history of a transaction and of an account.
struct AuditLogBench {
  std::string books_tool;  // tallix-books
  std::string audit_year;  // tallix-bench-audit-year, which writes the year
  std::string work;        // a folder of the benchmark's own
  int runs = 11;
};

// Writes the year, runs every case, taking turns run by run, and writes its
// section and its targets. Throws std::runtime_error when a run fails.
void measure_audit_log(const AuditLogBench& bench, std::ostream& out);

}  // namespace tallix::bench

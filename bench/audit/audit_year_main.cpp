// Writes a capacity year with its audit log into a folder (which must
// exist), for the history and the check:
//   tallix-bench-audit-year FOLDER
#include <cstdio>
#include <exception>

#include "audit/audit_year.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tallix-bench-audit-year FOLDER\n");
    return 2;
  }
  try {
    tallix::bench::write_audit_year(argv[1]);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "tallix-bench-audit-year: %s\n", failure.what());
    return 1;
  }
  return 0;
}

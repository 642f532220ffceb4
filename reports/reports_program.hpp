#pragma once

#include "common/screens/program_context.hpp"

namespace tallix {

// The report program: the master record, the sign-on, then its menu until
// X, each option reading the books afresh; ends by handing over to the main
// menu program. It only reads the books: no file of them is ever written or
// created.
RunResult run_reports(ProgramContext& context);

}  // namespace tallix

#pragma once

namespace tallix {

// Whether the program can use the terminal it was started from: standard
// input and standard output are terminals, and TERM names a terminal type
// whose description can place the cursor. When not, says why on standard
// error ("accounts: standard input is not a terminal") and gives false;
// nothing else is touched.
bool terminal_usable(const char* program_name);

}  // namespace tallix

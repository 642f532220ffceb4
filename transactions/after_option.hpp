#pragma once

namespace tallix {

// Where a menu option hands back to: the re-start point (the books it holds
// closed and opened again, master record read again, menu drawn), or the end of
// the program without starting the main menu program.
enum class AfterOption { kRestart, kEndProgram };

}  // namespace tallix

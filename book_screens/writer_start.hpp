#pragma once

#include <optional>

#include "common/screens/sign_on.hpp"

namespace tallix {

class Console;
class Storage;

// What a program that writes the books needs before its first screen.
struct WriterStart {
  // periods and reconcile: a folder set-up has not written holds nothing to
  // work on ("** No books here: run the Master File Setup **").
  bool needs_books = false;
  // set-up asks for no password and reads nothing before its form.
  bool signs_on = true;
};

// The start of every program that writes the books, in its order (the
// books' lock is taken before, by the program's start, before any file is
// opened):
//   1. closed books are read only: "** These are the closed books of YYYY:
//      read only **" in the prompt box, nothing written;
//   2. books set-up has not written, where they are needed;
//   3. what lies beside the books made ready (finish_close: another user's
//      marker or closed year refuses them, a close a crash stopped is
//      finished), and a closed year beside them that has no mark yet,
//      marked;
//   4. the sign-on, with the password of the master record;
//   5. the master record read to write: a damaged count is the error stop
//      "Bad record number" before anything is written.
// None when the program goes back to the main menu at once (after a key
// where it says why); otherwise how the sign-on went.
std::optional<SignOnResult> start_writing_books(Console& console,
                                                Storage& storage,
                                                const WriterStart& start = {});

}  // namespace tallix

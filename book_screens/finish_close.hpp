#pragma once

namespace tallix {

class Console;
class Storage;

// A year-end close or reopen that a crash stopped is finished before
// anything else is read: "Year-end close interrupted: finishing it now" in
// the prompt box, the close finished, then any key goes on.
void finish_an_unfinished_close(Console& console, Storage& storage);

}  // namespace tallix

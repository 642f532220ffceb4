#pragma once

namespace tallix {

class Console;
class Storage;

// Made ready before a program that writes the books reads anything else:
// a name beside the books that is another user's or a link (a marker, a
// closed year, a folder a close makes) stops it, named in a refusal with its
// owner, before anything is written (false: the program goes back to the
// main menu after any key); what a stopped close left of the user's own is
// removed; a year-end close or reopen that a crash stopped is finished:
// "Year-end close interrupted: finishing it now" in the prompt box, the
// close finished, then any key goes on.
bool finish_an_unfinished_close(Console& console, Storage& storage);

}  // namespace tallix

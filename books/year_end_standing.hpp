#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tallix {

class Storage;
struct Standing;

// In a folder that others may write, what lies beside the books (a marker,
// a closed year, the folders a close makes) could be another user's: it is
// used only when it is the running user's own and no link. A name that is
// not is named to the user, with its owner, and no writer goes on.
struct StrangeName {
  std::string name;   // as it stands: "CLOSING", "YEAR-2024.next/B/TALLIX.dat"
  std::string line;   // "CLOSING is not this user's: remove it, or ask ..."
  std::string owner;  // the owner's login name, or its number
};

// The lines a refusal shows: the reason, then the owner.
std::vector<std::string> refusal_lines(const StrangeName& strange);

// A marker is a few lines: one larger is no marker and is never read.
inline constexpr std::size_t kMarkerMost = 512;

// The year-end close and reopen as they stand beside the books, from one
// listing of the folder.
struct YearEndStanding {
  // Names no writer may use (of another user, a link, a marker that is no
  // small file): every writer refuses, naming them.
  std::vector<StrangeName> strange;
  // A marker of the user's own stands: the next writer finishes its close
  // or reopen.
  bool unfinished = false;
  // The user's own folders and files that a close or a replace stopped by
  // a crash or a full disk left and that no marker names (YEAR-*.new/,
  // YEAR-*.next/, a file beside the books' own being written): the next
  // writer removes them.
  std::vector<std::string> leftovers;
};

YearEndStanding year_end_standing(Storage& storage);

// The first name of a folder and everything in it (or of one file) that is
// another user's or a link; none when every name is the user's own.
std::optional<StrangeName> strange_in(const Storage& storage,
                                      const std::string& name);

// Removes what year_end_standing found left over.
void remove_leftovers(Storage& storage, const YearEndStanding& standing);

}  // namespace tallix

/*
 * Looks at what stands beside the books before a close or reopen is finished, and changes nothing
 * while looking. The names it checks end up in one of two lists: strange ones, which carry a line
 * to show and an owner, and leftovers, which are this user's own remains of a stopped close or
 * file replace. The markers are looked at first, because the folders they name are still needed
 * and must not be counted as leftovers. Removing the leftovers is a separate call that works from
 * the lists already made.
 */
#include "books/year_end_standing.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "books/book_file_names.hpp"
#include "books/generation_record.hpp"
#include "books/year_end.hpp"
#include "common/records/master_record.hpp"
#include "common/records/storage.hpp"

namespace tallix {

namespace {

// A closed year holds its data drive's folder; nothing deeper.
constexpr int kDeepestFolder = 8;

StrangeName strange(const std::string& name, const std::string& what,
                    const Standing& standing) {
  return StrangeName{name,
                     name + " " + what + ": remove it, or ask who made it",
                     standing.owner};
}

// Ownership is tested before the link, so another user's link is reported as not this user's.
std::optional<StrangeName> strange_standing(const std::string& name,
                                            const Standing& standing) {
  if (!standing.users_own) {
    return strange(name, "is not this user's", standing);
  }
  if (standing.link) return strange(name, "is a link", standing);
  return std::nullopt;
}

// Goes depth first and stops at the first strange name. A link is refused before its kind is
// looked at, so the walk never passes through one. A name that does not stand is not strange.
std::optional<StrangeName> strange_below(const Storage& storage,
                                         const std::string& name, int depth) {
  const std::optional<Standing> found = storage.standing(name);
  if (!found) return std::nullopt;
  if (std::optional<StrangeName> odd = strange_standing(name, *found)) {
    return odd;
  }
  if (found->kind != FileKind::kFolder) return std::nullopt;
  // The starting name has depth 0, so a folder eight levels below it is refused even when empty,
  // while a plain file at that depth passes.
  if (depth >= kDeepestFolder) {
    return strange(name, "holds folders too deep for a closed year", *found);
  }
  for (const std::string& inside : storage.names_in(name)) {
    if (std::optional<StrangeName> odd =
            strange_below(storage, name + "/" + inside, depth + 1)) {
      return odd;
    }
  }
  return std::nullopt;
}

// A marker (or the count of closes) is read only when it is a small regular
// file of the user's own; `what` names it: "a marker".
std::optional<StrangeName> strange_marker(const std::string& name,
                                          const Standing& standing,
                                          const std::string& what) {
  if (std::optional<StrangeName> odd = strange_standing(name, standing)) {
    return odd;
  }
  if (standing.kind != FileKind::kRegular) {
    return strange(
        name,
        std::string("is ") + file_kind_name(standing.kind) + ", not " + what,
        standing);
  }
  // A file of exactly `kMarkerMost` bytes still passes; the same limit is given to the read of a
  // marker in year_end.cpp.
  if (standing.size > kMarkerMost) {
    return strange(name, "is too large for " + what, standing);
  }
  return std::nullopt;
}

// "YEAR-2024.NEW", "YEAR-2024.NEXT" (upper case): a folder a close makes.
bool close_in_making(std::string_view upper) {
  const std::size_t digits_end = kClosedYearPrefix.size() + 4;
  // The length is tested first because `substr` throws when it starts past the end.
  // "YEAR-2024.NEXT" splits into "YEAR-2024" and ".NEXT".
  if (upper.size() < digits_end ||
      !closed_year_named(upper.substr(0, digits_end))) {
    return false;
  }
  const std::string_view rest = upper.substr(digits_end);
  return rest == ".NEW" || rest == ".NEXT";
}

bool file_being_replaced(std::string_view name) {
  constexpr std::string_view kBeside = ".new-";
  constexpr std::size_t kDrawn = 6;
  // At least one character must stand before the suffix, which also keeps the subtraction below
  // from wrapping. For "TLtran.DAT.new-x3Tq9A", 21 characters long, `at` is 21 - 6 - 5 = 10, the
  // length of "TLtran.DAT".
  if (name.size() < kBeside.size() + kDrawn + 1) return false;
  const std::size_t at = name.size() - kDrawn - kBeside.size();
  if (name.substr(at, kBeside.size()) != kBeside) return false;
  for (const char c : name.substr(at + kBeside.size())) {
    const bool letter_or_digit = (c >= 'a' && c <= 'z') ||
                                 (c >= 'A' && c <= 'Z') ||
                                 (c >= '0' && c <= '9');
    if (!letter_or_digit) return false;
  }
  // A file beside one replaced whole ("TLtran.DAT.new-x3Tq9A") is a replace
  // a crash or a full disk stopped.
  return replaced_whole(name.substr(0, at));
}

// The books' folder and the folders of its drives (B/, C/, ...).
std::vector<std::string> folders_of_the_books(
    const Storage& storage, const std::vector<std::string>& names) {
  std::vector<std::string> folders = {"."};
  for (const std::string& name : names) {
    const std::string upper = upper_case(name);
    // Either case of the letter counts, but the folder is kept under the name it was found by. One
    // that is a link or another user's is not listed at all.
    if (upper.size() != 1 || upper[0] < 'A' || upper[0] > 'Y') continue;
    const std::optional<Standing> found = storage.standing(name);
    if (found && found->kind == FileKind::kFolder && found->users_own &&
        !found->link) {
      folders.push_back(name);
    }
  }
  return folders;
}

std::string in_folder(const std::string& folder, const std::string& name) {
  return folder == "." ? name : folder + "/" + name;
}

// The folders the marker's close or reopen goes on with.
std::vector<std::string> folders_named(const std::string& marker, int year) {
  // A close goes on with all three of its folders, a reopen only with the closed year itself.
  if (marker == kClosingMarker) {
    return {closed_year_folder(year), closed_year_in_making(year),
            new_year_in_making(year)};
  }
  return {closed_year_folder(year)};
}

}  // namespace

// The second line is true only if the caller refuses before its first write.
std::vector<std::string> refusal_lines(const StrangeName& odd) {
  return {odd.line, "It belongs to " + odd.owner + ". Nothing was written."};
}

std::optional<StrangeName> strange_in(const Storage& storage,
                                      const std::string& name) {
  return strange_below(storage, name, 0);
}

YearEndStanding year_end_standing(Storage& storage) {
  YearEndStanding found;
  const std::vector<std::string> names = storage.names_in(".");
  std::vector<std::string> used;
  for (const char* marker : {kClosingMarker, kReopeningMarker}) {
    const std::optional<Standing> standing = storage.standing(marker);
    if (!standing) continue;
    // A strange marker is reported without being read, and does not by itself make the year end
    // unfinished.
    if (std::optional<StrangeName> odd =
            strange_marker(marker, *standing, "a marker")) {
      found.strange.push_back(std::move(*odd));
      continue;
    }
    found.unfinished = true;
    const int year =
        marker == std::string_view(kClosingMarker)
            ? unfinished_close(storage).value_or(ClosingMarker{}).year
            : unfinished_reopen(storage).value_or(0);
    for (const std::string& folder : folders_named(marker, year)) {
      // Kept in upper case to match the comparison further down: "YEAR-1987.new" is held as
      // "YEAR-1987.NEW".
      used.push_back(upper_case(folder));
      if (std::optional<StrangeName> odd = strange_in(storage, folder)) {
        found.strange.push_back(std::move(*odd));
      }
    }
  }
  // Finishing a close or reopen replaces the master file too, so it must be the user's own and no
  // link. A missing one is not reported.
  if (found.unfinished) {
    const std::optional<Standing> master = storage.standing(MasterFile::kName);
    if (master) {
      if (std::optional<StrangeName> odd =
              strange_standing(MasterFile::kName, *master)) {
        found.strange.push_back(std::move(*odd));
      }
    }
  }
  // The count a close writes is a small file of the user's like a marker.
  if (const std::optional<Standing> count =
          storage.standing(kGenerationFileName)) {
    if (std::optional<StrangeName> odd = strange_marker(
            kGenerationFileName, *count, "the count of closes")) {
      found.strange.push_back(std::move(*odd));
    }
  }
  for (const std::string& name : names) {
    const std::string upper = upper_case(name);
    // With no marker naming it, such a folder is left from a close stopped before its marker was
    // written, or after the marker was removed but before the ".next" folder was.
    if (!close_in_making(upper) ||
        std::find(used.begin(), used.end(), upper) != used.end()) {
      continue;
    }
    // The whole folder is walked, since a leftover is later removed with all it holds.
    if (std::optional<StrangeName> odd = strange_in(storage, name)) {
      found.strange.push_back(std::move(*odd));
    } else {
      found.leftovers.push_back(name);
    }
  }
  for (const std::string& folder : folders_of_the_books(storage, names)) {
    // The books' own folder was listed at the start, and that listing serves again here.
    const std::vector<std::string> inside =
        folder == "." ? names : storage.names_in(folder);
    for (const std::string& name : inside) {
      if (!file_being_replaced(name)) continue;
      const std::string path = in_folder(folder, name);
      if (std::optional<StrangeName> odd = strange_in(storage, path)) {
        found.strange.push_back(std::move(*odd));
      } else {
        found.leftovers.push_back(path);
      }
    }
  }
  return found;
}

// Strange names are left where they are. Nothing is looked at again before it is removed, so
// `standing` should come from a look made just before.
void remove_leftovers(Storage& storage, const YearEndStanding& standing) {
  for (const std::string& name : standing.leftovers) storage.remove(name);
}

}  // namespace tallix

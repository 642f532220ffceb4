#!/usr/bin/env bash
# tools/check-layers on small trees under the project's own table of the
# layers: one that keeps the layers passes; an include sideways or up in
# either form, an operating-system header outside the platform, the terminal
# reached from a program's screens, a folder of code with no place in the
# table, a table not lowest first, a table of ARCHITECTURE.md that says other
# uses and a build linking other libraries each fail.
set -u
check=$1
links=$2  # the links a build of the project wrote
table=$(dirname "$check")/../docs/layers.txt
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# A tree holding the clean files and the table, at $scratch/NAME.
tree_of() {
  local tree="$scratch/$1"
  mkdir -p "$tree/common/machine" "$tree/common/console" "$tree/books" "$tree/docs"
  printf '#pragma once\n' >"$tree/common/machine/number_text.hpp"
  printf '#include "common/machine/number_text.hpp"\n' >"$tree/common/console/screen.cpp"
  cp "$table" "$tree/docs/layers.txt"
  echo "$tree"
}

# check PASS|FAIL NAME [LINKS]: runs the check on the tree NAME.
check() {
  local want=$1 name=$2 tree="$scratch/$2"
  shift 2
  if "$check" "$tree" "$@" >"$tree.out" 2>&1; then got=PASS; else got=FAIL; fi
  if [ "$got" != "$want" ]; then
    echo "$name: wanted $want, got $got:"
    cat "$tree.out"
    failures=$((failures + 1))
  fi
}

# expect PASS|FAIL NAME FILE TEXT...: a tree holding the clean files and FILE
# with TEXT.
expect() {
  local want=$1 name=$2 file=$3
  shift 3
  local tree
  tree=$(tree_of "$name")
  mkdir -p "$(dirname "$tree/$file")"
  printf '%s\n' "$@" >>"$tree/$file"
  check "$want" "$name"
}

expect PASS clean books/account_files.cpp '#include <string>' '#include "common/machine/number_text.hpp"'
expect FAIL sideways books/account_files.cpp '#include "common/console/screen.hpp"'
expect FAIL sideways_in_angle_brackets books/account_files.cpp '#include <common/console/screen.hpp>'
expect FAIL upwards common/machine/number_text.cpp '#include "books/account_files.hpp"'
expect FAIL into_a_folder_within figures/model/load_books.cpp '#include "figures/export/names.hpp"'
expect PASS within_one_library tallix-books/books_command.cpp '#include "tallix-books/commands/balance.hpp"'
expect FAIL system_header common/console/screen.cpp '#include <unistd.h>'
expect FAIL unlisted_folder books/extra/notes.cpp '#include "common/machine/number_text.hpp"'
expect FAIL command_reaches_the_terminal tallix-books/main.cpp '#include "common/platform/curses_terminal.hpp"'
expect PASS command_reaches_the_files tallix-books/main.cpp '#include "common/files/posix_storage.hpp"'
expect PASS program_reaches_the_terminal periods/main.cpp '#include "common/platform/curses_terminal.hpp"'
expect FAIL screens_reach_the_terminal periods/year_close.cpp '#include "common/platform/curses_terminal.hpp"'

# The table itself: each use a folder on a line above.
tree=$(tree_of use_from_below)
printf 'early tallix_early later\nlater tallix_later\n' >>"$tree/docs/layers.txt"
check FAIL use_from_below
tree=$(tree_of two_lines_of_one_folder)
printf 'books tallix_book_files common/machine\n' >>"$tree/docs/layers.txt"
check FAIL two_lines_of_one_folder
tree=$(tree_of uses_on_a_second_line_of_a_library)
printf 'books/extra tallix_book_files common/machine\n' >>"$tree/docs/layers.txt"
check FAIL uses_on_a_second_line_of_a_library
tree=$(tree_of second_folder_of_a_library)
printf 'books/extra tallix_book_files\n' >>"$tree/docs/layers.txt"
mkdir -p "$tree/books/extra"
printf '#include "books/account_files.hpp"\n' >"$tree/books/extra/notes.cpp"
printf '#include "books/extra/notes.hpp"\n' >"$tree/books/account_files.cpp"
check PASS second_folder_of_a_library

# ARCHITECTURE.md's table: the uses of each folder of the tree, as the
# table says them; words besides the names do not count.
architecture() {
  local tree
  tree=$(tree_of "$1")
  shift
  {
    printf '| Folder | Holds | Uses |\n|---|---|---|\n'
    printf '%s\n' "$@"
  } >"$tree/docs/ARCHITECTURE.md"
}
machine='| `common/machine` | numbers | — |'
console='| `common/console` | the screen | `common/machine` (the numbers) |'
books='| `books/` | the files | `common/records`, `common/machine` |'
architecture described "$machine" "$console" "$books"
check PASS described
architecture described_otherwise "$machine" "$console" '| `books/` | the files | `common/records` |'
check FAIL described_otherwise
architecture not_described "$machine" "$console"
check FAIL not_described

# The build's links: as the table says, or a library linking one more.
tree_of linked_as_the_table >/dev/null
check PASS linked_as_the_table "$links"
tree_of linked_up >/dev/null
sed 's/^tallix_book_files: .*/& tallix_model/' "$links" >"$scratch/linked_up.txt"
check FAIL linked_up "$scratch/linked_up.txt"

[ $failures -eq 0 ] && echo "check-layers: every case as wanted"
exit $((failures > 0))

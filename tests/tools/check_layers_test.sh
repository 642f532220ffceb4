#!/usr/bin/env bash
# tools/check-layers on small trees: one that keeps the layers passes; an
# include sideways in either form, an operating-system header outside the
# platform and a folder of code with no place in the table each fail.
set -u
check=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# expect PASS|FAIL NAME FILE TEXT...: a tree holding the clean files and FILE
# with TEXT.
expect() {
  local want=$1 name=$2 file=$3
  shift 3
  local tree="$scratch/$name"
  mkdir -p "$tree/common/machine" "$tree/common/console" "$tree/books"
  printf '#pragma once\n' >"$tree/common/machine/number_text.hpp"
  printf '#include "common/machine/number_text.hpp"\n' >"$tree/common/console/screen.cpp"
  mkdir -p "$(dirname "$tree/$file")"
  printf '%s\n' "$@" >>"$tree/$file"
  if "$check" "$tree" >"$tree.out" 2>&1; then got=PASS; else got=FAIL; fi
  if [ "$got" != "$want" ]; then
    echo "$name: wanted $want, got $got:"
    cat "$tree.out"
    failures=$((failures + 1))
  fi
}

expect PASS clean books/account_files.cpp '#include <string>' '#include "common/machine/number_text.hpp"'
expect FAIL sideways books/account_files.cpp '#include "common/console/screen.hpp"'
expect FAIL sideways_in_angle_brackets books/account_files.cpp '#include <common/console/screen.hpp>'
expect FAIL upwards common/machine/number_text.cpp '#include "books/account_files.hpp"'
expect FAIL system_header common/console/screen.cpp '#include <unistd.h>'
expect FAIL unlisted_folder books/extra/notes.cpp '#include "common/machine/number_text.hpp"'
expect FAIL command_reaches_the_terminal tallix-books/main.cpp '#include "common/platform/curses_terminal.hpp"'
expect PASS command_reaches_the_files tallix-books/main.cpp '#include "common/files/posix_storage.hpp"'

[ $failures -eq 0 ] && echo "check-layers: every case as wanted"
exit $((failures > 0))

#!/usr/bin/env bash
# ./run builds every program that `cmake --install` installs: the main menu
# starts the screen programs from its own folder, and the README runs
# tallix-books from there too, so one left out of ./run is missing there.
set -u
root=$1
listed=$(sed -n 's/^programs=(\(.*\))$/\1/p' "$root/run")
if [ -z "$listed" ]; then
  echo "run: no programs=(...) line"
  exit 1
fi
status=0
installed=$(grep -h -o 'install(TARGETS [^ )]* RUNTIME' "$root"/*/CMakeLists.txt |
  sed 's/install(TARGETS \([^ )]*\) RUNTIME/\1/' | sort -u)
for program in $installed; do
  case " $listed " in
    *" $program "*) ;;
    *)
      echo "run does not build $program, which is installed"
      status=1
      ;;
  esac
done
exit $status

#!/bin/sh
# Starts Zeigwort the way the desktop menu does. Zeigwort keeps its settings file Zeigwort.ini
# in the directory it is started in, and a menu start would otherwise use the home directory.
# So each user gets a folder of their own, created at the first start and found again at
# every later one: $XDG_DATA_HOME/zeigwort, by default ~/.local/share/zeigwort.
set -u

data_home=${XDG_DATA_HOME:-}
case $data_home in
/*) ;;
*) data_home=${HOME:?}/.local/share ;; # a relative XDG_DATA_HOME is to be ignored
esac
dir=$data_home/zeigwort

if ! mkdir -p -- "$dir" 2>/dev/null || ! cd -- "$dir" 2>/dev/null; then
    echo "zeigwort-start: Der Ordner $dir kann nicht angelegt werden." >&2
    exit 1
fi

# The program installed next to this script, so that an installation under any prefix starts
# its own program and not another one found on the PATH. It is told where the example boards
# of the same installation lie: in a folder without a settings file it offers them first
# ("Womit beginnen?"). Started directly, it never does.
here=$(dirname -- "$(readlink -f -- "$0")")
exec "$here/zeigwort" "--beispiele=$here/@ZEIGWORT_EXAMPLES_FROM_BIN@" "$@"

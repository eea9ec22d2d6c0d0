#!/usr/bin/env bash
# The installed launcher picks the data folder and leaves the record file there for the game.
# The game is replaced by a stand-in that prints the folder it was started in, so no display is
# needed: a relative XDG_DATA_HOME is ignored for ~/.local/share, an absolute one is used, and
# anything already named Marvolek.ini, a dangling link too, is left as it is for the game to
# report. Without a usable home (HOME unset, empty, relative or the root) the launcher says so
# and ends with status 1, making no folder anywhere.
#
# usage: launcher_test.sh BUILD_DIR
set -euo pipefail

build=$(realpath "$1")
work=$(mktemp -d /tmp/marvolek_launcher.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >"$work/install.log" ||
  fail "install failed: $(cat "$work/install.log")"
root="$work/stage/usr"
printf '#!/bin/sh\npwd\n' >"$root/libexec/marvolek/marvolek"
mkdir -p "$work/home" "$work/cwd"

# Runs the launcher from $work/cwd with XDG_DATA_HOME set to $1; prints the game's folder.
launch() {
  (cd "$work/cwd" && HOME="$work/home" XDG_DATA_HOME="$1" "$root/bin/marvolek") 2>"$work/err" ||
    fail "the launcher failed with XDG_DATA_HOME='$1': $(cat "$work/err")"
}

default="$work/home/.local/share/marvolek"
for relative in data ./data "data/../x"; do
  [ "$(launch "$relative")" = "$default" ] || fail "XDG_DATA_HOME=$relative was not ignored"
  [ -z "$(ls -A "$work/cwd")" ] || fail "XDG_DATA_HOME=$relative made $(ls "$work/cwd") in the current folder"
done
cmp -s "$default/Marvolek.ini" "$root/share/marvolek/Marvolek.ini" || fail "no fresh record file"
[ "$(launch "$work/xdg")" = "$work/xdg/marvolek" ] || fail "an absolute XDG_DATA_HOME was not used"
[ "$(launch "")" = "$default" ] || fail "an empty XDG_DATA_HOME was not ignored"

# A dangling link named Marvolek.ini stays dangling, and the game is started all the same.
rm "$default/Marvolek.ini"
ln -s "$work/nowhere" "$default/Marvolek.ini"
[ "$(launch "")" = "$default" ] || fail "the game was not started beside a dangling link"
[ -L "$default/Marvolek.ini" ] && [ ! -e "$work/nowhere" ] || fail "the dangling link was followed"
# No home to be found: a message, status 1, and no folder made at the root or here.
root_data_before=$([ -e /.local/share/marvolek ] && echo yes || echo no)
for home in unset "" "home" "/" "//"; do
  status=0
  if [ "$home" = unset ]; then
    (cd "$work/cwd" && env -u HOME -u XDG_DATA_HOME "$root/bin/marvolek") >"$work/out" 2>"$work/err" || status=$?
  else
    (cd "$work/cwd" && env -u XDG_DATA_HOME HOME="$home" "$root/bin/marvolek") >"$work/out" 2>"$work/err" || status=$?
  fi
  [ "$status" = 1 ] || fail "HOME=$home: status $status, not 1: $(cat "$work/err")"
  grep -q "^marvolek: no home folder" "$work/err" || fail "HOME=$home: no message: $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "HOME=$home: the game was started"
  [ -z "$(ls -A "$work/cwd")" ] || fail "HOME=$home made $(ls "$work/cwd") in the current folder"
done
[ "$root_data_before" = yes ] || [ ! -e /.local/share/marvolek ] || fail "a data folder was made at the root"
echo "launcher test passed"

#!/usr/bin/env bash
# Installs the game into a staging folder (DESTDIR), validates the desktop entry, starts the
# installed launcher in a virtual X server and sees the window; checks that the launcher made the
# data folder with a fresh record file and never overwrites an existing one.
#
# usage: install_test.sh BUILD_DIR
set -euo pipefail

build=$(realpath "$1")
work=$(mktemp -d /tmp/marvolek_install.XXXXXX)
source "$(dirname "$0")/x11.sh"

DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >"$work/install.log" ||
  fail "install failed: $(cat "$work/install.log")"
root="$work/stage/usr"
for f in bin/marvolek libexec/marvolek/marvolek share/marvolek/Marvolek.ini \
  share/applications/marvolek.desktop share/icons/hicolor/16x16/apps/marvolek.png \
  share/icons/hicolor/256x256/apps/marvolek.png; do
  [ -e "$root/$f" ] || fail "not installed: $f"
done
desktop-file-validate "$root/share/applications/marvolek.desktop" ||
  fail "the desktop entry does not validate"
grep -q '^Categories=Game;ArcadeGame;$' "$root/share/applications/marvolek.desktop" ||
  fail "desktop entry categories"

start_display

# Runs the installed launcher with a home of its own until its window shows, then closes it.
run_launcher() {
  HOME="$work/home" XDG_DATA_HOME="" "$root/bin/marvolek" >"$work/game.log" 2>&1 &
  local pid=$!
  wait_for 30 xdotool search --name '^Marvolek$' || fail "no window from the installed launcher"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

mkdir -p "$work/home"
run_launcher
data="$work/home/.local/share/marvolek"
cmp -s "$data/Marvolek.ini" "$root/share/marvolek/Marvolek.ini" ||
  fail "the launcher did not put a fresh record file in $data"
grep -q "Marvolek.ini" "$work/game.log" && fail "the game complained about its record file"

# An existing record file is kept as it is.
printf 'kept' >"$data/Marvolek.ini"
run_launcher
[ "$(cat "$data/Marvolek.ini")" = kept ] || fail "the launcher overwrote an existing record file"
echo "install test passed"

#!/usr/bin/env bash
# Sound overrides: a WAV file in the overrides folder replaces the generated sound of its name in
# the packed archive; a file the game could not play, or one named after no sound, fails the
# packing with a message naming it.
#
# usage: sound_overrides_test.sh MARVOLEK_SOUND GENERATED_SOUNDS_DIR
set -euo pipefail
tool=$(realpath "$1")
generated=$(realpath "$2")
work=$(mktemp -d /tmp/marvolek_overrides.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
mkdir "$work/overrides"

# A good override: the step sound replaced by the pop, packed byte for byte.
cp "$generated/pop.wav" "$work/overrides/step_ruvo.wav"
"$tool" --pack "$work/a.pak" --from "$generated" --overrides "$work/overrides" --list "$work/list.html" ||
  fail "a good override was refused"
grep -q "<td>step_ruvo</td><td>0.120 s</td><td>[0-9.]* KB</td><td>mono</td><td>[^<]* LUFS[^<]*</td><td>override</td>" \
  "$work/list.html" || fail "the list does not show the override"
"$tool" --pack "$work/b.pak" --from "$generated"
cmp -s "$work/a.pak" "$work/b.pak" && fail "the override changed nothing"

# Bad ones: 44.1 kHz, not a WAV at all, and a name that is no sound.
expect_refused() {  # expect_refused FILE WORDS
  if "$tool" --pack "$work/c.pak" --from "$generated" --overrides "$work/overrides" 2>"$work/err"; then
    fail "$1 was accepted"
  fi
  grep -q "$1.*$2" "$work/err" || fail "the message does not name $1 and say '$2': $(cat "$work/err")"
  rm -f "$work/overrides/$1"
}
cp "$generated/pop.wav" "$work/overrides/punch.wav"  # then made a 44.1 kHz file
printf '\x44\xac\x00\x00' | dd of="$work/overrides/punch.wav" bs=1 seek=24 conv=notrunc status=none
expect_refused punch.wav "44100"
echo "not a sound" >"$work/overrides/bonk.wav"
expect_refused bonk.wav "not a RIFF"
cp "$generated/pop.wav" "$work/overrides/no_such_sound.wav"
expect_refused no_such_sound.wav "no sound of that name"
echo ok

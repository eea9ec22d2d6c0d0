#!/bin/sh
# Starts Marvolek in its own data folder, where the record file lives. A fresh record file is put
# there when there is none; an existing one is never overwritten.
set -eu
here=$(dirname "$(readlink -f "$0")")
prefix=$(dirname "$here")
dir="${XDG_DATA_HOME:-$HOME/.local/share}/marvolek"
mkdir -p "$dir"
if [ ! -e "$dir/Marvolek.ini" ]; then
  cp -n "$prefix/@MARVOLEK_DATA_REL@/Marvolek.ini" "$dir/Marvolek.ini"
fi
cd "$dir"
exec "$prefix/@MARVOLEK_LIBEXEC_REL@/marvolek" "$@"

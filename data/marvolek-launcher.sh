#!/bin/sh
# Starts Marvolek in its own data folder, where the record file lives. A fresh record file is put
# there when there is none; an existing one is never overwritten.
set -eu
here=$(dirname "$(readlink -f "$0")")
prefix=$(dirname "$here")
# A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
data_home=${XDG_DATA_HOME:-}
case "$data_home" in
  /*) ;;
  *) data_home="$HOME/.local/share" ;;
esac
dir="$data_home/marvolek"
mkdir -p "$dir"
# Anything already named Marvolek.ini stays, even a dangling link: the game reports a record
# file it cannot use.
if [ ! -e "$dir/Marvolek.ini" ] && [ ! -L "$dir/Marvolek.ini" ]; then
  cp -n "$prefix/@MARVOLEK_DATA_REL@/Marvolek.ini" "$dir/Marvolek.ini"
fi
cd "$dir"
exec "$prefix/@MARVOLEK_LIBEXEC_REL@/marvolek" "$@"

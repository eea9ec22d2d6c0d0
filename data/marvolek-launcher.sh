#!/bin/sh
# Starts Marvolek in its own data folder, where the record file lives. A fresh record file is put
# there when there is none; an existing one is never overwritten.
set -eu
here=$(dirname "$(readlink -f "$0")")
prefix=$(dirname "$here")
# A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say. Without
# it the home folder is used, which must be an absolute path other than the root: never a data
# folder at the root of the file system, or in whatever folder the launcher was started from.
data_home=${XDG_DATA_HOME:-}
case "$data_home" in
  /*) ;;
  *)
    case "${HOME:-}" in
      /*[!/]*) data_home="$HOME/.local/share" ;;
      *)
        echo "marvolek: no home folder to keep the record in: HOME is '${HOME:-}' (unset, empty," \
          "relative or the root); set HOME, or XDG_DATA_HOME to an absolute path" >&2
        exit 1
        ;;
    esac
    ;;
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

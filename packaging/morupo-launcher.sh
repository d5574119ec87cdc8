#!/bin/sh
# Starts the installed game from its own folder, wherever the package was unpacked.
here=$(dirname "$(readlink -f "$0")")
exec "$here/../lib/games/morupo/morupo" "$@"

#!/usr/bin/env bash
# The whole game of whole_game_test.sh with the main window at 2x (its settings window does not
# fit this screen at 2x and opens smaller). A third argument names a folder to keep the
# screenshots in.
exec bash "$(dirname "$0")/whole_game_test.sh" "$1" "$2" "${3:-}" 2

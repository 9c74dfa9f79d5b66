#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and starts the
# game from its home folder: on the bundled battle without arguments, else
# with the arguments given (e.g. `scripts/play.sh -o battle.btl`).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
program="$PWD/build/release/cvb/vmk"
[ -x "$program" ] || { echo "the game has not been built"; exit 1; }
cd home
if [ "$#" -eq 0 ]; then set -- MorrowKeep.scn; fi
exec "$program" "$@"

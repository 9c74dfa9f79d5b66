#!/usr/bin/env bash
# Installs what is missing, builds the release configuration and starts the
# most complete program on our bundled battle, from the game's home folder.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
program=""
for candidate in build/release/cvb/vmk build/release/view/viewer; do
  if [ -x "$candidate" ]; then program="$PWD/$candidate"; break; fi
done
[ -n "$program" ] || { echo "no program has been built yet"; exit 1; }
cd home
exec "$program" "$@"

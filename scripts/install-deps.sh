#!/usr/bin/env bash
# Installs every Debian package the project needs. Idempotent, and quiet when
# everything is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config git
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libssl-dev libasio-dev
  libwxgtk3.2-dev libwxgtk-media3.2-dev
  libcairo2-dev libpango1.0-dev fonts-liberation2 fonts-dejavu-core libx11-dev
  libsndfile1-dev libsdl2-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  xvfb xauth xdg-utils
  xdotool x11-apps python3
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
# Without --no-install-recommends, libasio-dev would pull in all of Boost.
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

#!/usr/bin/env bash
# Shared set-up of ./run and ./test: install what is missing, configure and build.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-multimedia-dev
  libgtest-dev libbenchmark-dev
  libx11-dev libxrandr-dev libxdamage-dev
  fonts-comic-neue fonts-liberation
  xvfb xauth
  openbox libxtst-dev
  pulseaudio
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# configure_tree DIR [cmake options...]
configure_tree() {
  local dir="$1"; shift
  cmake -S . -B "$dir" "$@" >/dev/null
}

# build_tree DIR [cmake options...]: every target, the tests and benchmarks too.
build_tree() {
  configure_tree "$@"
  cmake --build "$1" -j "$(nproc)"
}

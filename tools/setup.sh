#!/usr/bin/env bash
# Shared set-up of ./run and ./test: install what is missing, configure and build.
set -euo pipefail

# What building and playing the game takes: the compiler, CMake (and
# pkg-config, which Qt's own CMake files call), Qt, the X11 and RandR
# headers of the 800 x 600 switch, and the fonts of its captions.
GAME_PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-multimedia-dev
  libx11-dev libxrandr-dev
  fonts-comic-neue fonts-liberation
)

# What only the tests and benchmarks take: GoogleTest, a virtual X server
# with a window manager, XTest to type into it, XDamage to see frames land.
TEST_PACKAGES=(
  libgtest-dev
  xvfb xauth openbox
  libxtst-dev libxdamage-dev
)

# True when the package is installed.
installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

# True when this desktop has a sound server speaking PulseAudio's protocol
# other than PulseAudio itself: installing PulseAudio beside it would start a
# second server for every user.
other_sound_server() {
  installed pipewire-pulse && return 0
  [ -n "${PULSE_SERVER:-}" ] && return 0
  [ -e "${XDG_RUNTIME_DIR:-/run/user/$(id -u)}/pulse/native" ] && ! installed pulseaudio
}

# packages_for run|test: the packages that command needs, one a line.
packages_for() {
  printf '%s\n' "${GAME_PACKAGES[@]}"
  [ "$1" = test ] || return 0
  printf '%s\n' "${TEST_PACKAGES[@]}"
  # The sound stress plays on a private PulseAudio server of its own; without
  # one it runs its other cases and says why.
  other_sound_server || echo pulseaudio
}

# install_missing run|test
install_missing() {
  local missing=()
  local p
  for p in $(packages_for "$1"); do
    installed "$p" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "Missing packages, and no sudo to install them; as root, run:" >&2
      echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
      return 1
    fi
    sudo="sudo"
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# configure_tree DIR [cmake options...]
configure_tree() {
  local dir="$1"; shift
  cmake -S . -B "$dir" "$@" >/dev/null
}

# build_tree DIR [cmake options...]: every target the options ask for.
build_tree() {
  configure_tree "$@"
  cmake --build "$1" -j "$(nproc)"
}

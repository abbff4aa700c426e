#!/usr/bin/env bash
# What ./run and ./test ask the package manager for, on machines made up by
# what counts as installed and running: ./run asks for no test tool, and
# neither asks for PulseAudio where another sound server is there already;
# without root or sudo the player is told what to install.
set -euo pipefail
source "$(dirname "$0")/../../tools/setup.sh"

test_tools='gtest|benchmark|xvfb|xauth|openbox|xdotool|xtst|xdamage|pulseaudio'
runtime="$(mktemp -d)"
trap 'rm -rf "$runtime"' EXIT
failures=0

# asks COMMAND: the packages COMMAND asks for on the machine made up by
# FAKE_INSTALLED (package names), PULSE_SERVER and a pulse socket in $runtime.
installed() { [[ " $FAKE_INSTALLED " == *" $1 "* ]]; }
asks() { XDG_RUNTIME_DIR="$runtime" packages_for "$1"; }

# case | installed | PULSE_SERVER | a pulse socket | ./test asks for PulseAudio
while IFS='|' read -r name FAKE_INSTALLED server socket wanted; do
  rm -rf "$runtime/pulse"
  [ "$socket" = yes ] && mkdir -p "$runtime/pulse" && : >"$runtime/pulse/native"
  export PULSE_SERVER="$server"
  [ -n "$server" ] || unset PULSE_SERVER
  run_list="$(asks run)"
  test_list="$(asks test)"
  if tools="$(grep -E "$test_tools" <<<"$run_list")"; then
    echo "FAIL $name: ./run asks for test tools:" $tools
    failures=$((failures + 1))
  fi
  got=no
  grep -qx pulseaudio <<<"$test_list" && got=yes
  if [ "$got" != "$wanted" ]; then
    echo "FAIL $name: ./test asks for PulseAudio: $got, wanted $wanted"
    failures=$((failures + 1))
  fi
done <<'CASES'
bare machine|||no|yes
PipeWire's pulse layer installed|pipewire-pulse||no|no
a server named by PULSE_SERVER||unix:/elsewhere/native|no|no
another server running|||yes|no
PulseAudio itself running|pulseaudio||yes|yes
CASES

# Neither root nor sudo: the player is told what to install as root, and
# nothing is run.
id() { echo 1000; }
if told="$(FAKE_INSTALLED="" PATH="$runtime" install_missing run 2>&1)" ||
  [[ "$told" != *"as root, run:"*"apt-get install --no-install-recommends build-essential cmake"* ]]; then
  echo "FAIL without sudo, told: $told"
  failures=$((failures + 1))
fi
unset -f id
[ "$failures" -eq 0 ]

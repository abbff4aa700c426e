#!/usr/bin/env bash
# Runs a test program on an X display of its own, managed by openbox: Xvfb
# on a free display number, the window manager on it, the program, and
# both ended again whatever happens.
set -euo pipefail
program="$1"
shift

work="$(mktemp -d)"
pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap finish EXIT

# The server writes its display number once it is ready for clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$work/display")"

# The window manager keeps its settings and caches in the run's own folder;
# the test waits until it has taken the display over.
HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" \
  openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)

export QT_QPA_PLATFORM=xcb
status=0
timeout --kill-after=10 120 "$program" "$@" || status=$?
if [ "$status" -ne 0 ]; then
  echo "openbox said:" >&2
  cat "$work/openbox.log" >&2
fi
exit "$status"

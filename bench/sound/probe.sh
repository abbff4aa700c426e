#!/usr/bin/env bash
# End-to-end sound probe of the real game: a private PulseAudio server with a
# null sink, the game under Xvfb starting, spinning once and then pressing a
# bet it cannot cover, the sink's monitor recorded meanwhile; then, for each
# sound the game played (its sound log gives which and when), whether it was
# heard, how late and for how long, and the median and worst latency by what
# the game's thread was doing: sleeping in the reel animation, or idle.
#
#   bench/sound/probe.sh [-n RUNS] [-t BENCH_SOUND] GAME [GAME...]
#
# Each GAME (a built zorrin) runs RUNS times (default 3), the games in turn,
# so that two builds are compared under the same load. BENCH_SOUND is the
# measuring tool (default: build/bench/sound/bench_sound). Installs the audio
# server and the X tools when missing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
runs=3
tool="$here/../../build/bench/sound/bench_sound"
while getopts "n:t:" opt; do
  case "$opt" in
    n) runs="$OPTARG" ;;
    t) tool="$OPTARG" ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { echo "usage: $0 [-n RUNS] [-t BENCH_SOUND] GAME [GAME...]" >&2; exit 2; }
games=()
for g in "$@"; do games+=("$(realpath "$g")"); done
tool="$(realpath "$tool")"

need=(pulseaudio pulseaudio-utils xdotool xvfb xauth)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q >/dev/null
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
fi

work="$(mktemp -d /tmp/zorrin-sound.XXXXXX)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

# A server of our own, reached by its socket only: nobody else's audio.
HOME="$work" PULSE_RUNTIME_PATH="$work/pulse" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
  --use-pid-file=false --log-target=file:"$work/pulseaudio.log" \
  -L "module-native-protocol-unix socket=$work/native auth-anonymous=1" \
  -L "module-null-sink sink_name=probe rate=48000" &
pids+=($!)
export PULSE_SERVER="unix:$work/native"
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"

# probe_once GAME DIR
probe_once() {
  local game="$1" dir="$2"
  mkdir -p "$dir/config"
  # Sounds on, and credit for one spin of 25 lines at 1 cent: the presses
  # after it find too little credit, play their sound and leave the game idle.
  cat >"$dir/config/quillmere.conf" <<'CONF'
[player1]
soundonoff=-1
machinepay=6
winroll=0
reelspeed=1
amountinvested=0
wager=0
total=0
bank=25
games=0
currentplayer=probe
CONF
  mkfifo "$dir/monitor"
  "$tool" record "$dir/rec" <"$dir/monitor" &
  local recorder=$!
  parec -d probe.monitor --raw --format=s16le --rate=48000 --channels=1 --latency-msec=5 >"$dir/monitor" &
  local parec=$!
  # The null sink keeps to the monitor's pace only once it has woken up to
  # it: start the game once samples flow.
  for _ in $(seq 100); do [ -s "$dir/rec.times" ] && break; sleep 0.1; done
  sleep 0.3
  HOME="$dir" XDG_CONFIG_HOME="$dir/config" QT_LOGGING_RULES="zorrin.sound.info=true" "$game" 2>"$dir/log" &
  local gamepid=$!
  "$tool" watch "$gamepid" "$dir/watch" &
  local watcher=$!
  local window
  window="$(xdotool search --sync --name "Current Player" | head -1)"
  sleep 2
  # The space bar presses the current bet button, Bet 1.
  xdotool windowfocus --sync "$window" key space
  sleep 5
  for _ in 1 2 3; do
    xdotool windowfocus --sync "$window" key space
    sleep 1
  done
  kill "$gamepid" 2>/dev/null || true
  wait "$gamepid" 2>/dev/null || true
  wait "$watcher" 2>/dev/null || true
  sleep 0.3
  kill "$parec" 2>/dev/null || true
  wait "$parec" "$recorder" 2>/dev/null || true
}

for run in $(seq "$runs"); do
  for i in "${!games[@]}"; do probe_once "${games[$i]}" "$work/game$i/run$run"; done
done

for i in "${!games[@]}"; do
  echo "=== ${games[$i]}"
  "$tool" analyze "$work/game$i"/run*
done
echo "recordings and logs: $work"

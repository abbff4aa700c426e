#!/usr/bin/env bash
# End-to-end sound probe of the real game: a private PulseAudio server with a
# null sink, the game under Xvfb starting, spinning once and then pressing a
# bet it cannot cover, the sink's monitor recorded meanwhile; then, for each
# sound the game played (its sound log gives which and when), whether it was
# heard, how late and for how long, and the median and worst latency by what
# the game's thread was doing: sleeping in the reel animation, or idle.
#
#   bench/sound/probe.sh [-n RUNS] [-t BENCH_SOUND] [-a SECONDS [-l JOBS] [-k]] GAME [GAME...]
#
# Each GAME (a built zorrin) runs RUNS times (default 3), the games in turn,
# so that two builds are compared under the same load. BENCH_SOUND is the
# measuring tool (default: build/bench/sound/bench_sound). Installs the audio
# server and the X tools when missing.
#
# -a SECONDS  instead of one spin, autoplay for that long with ample credit
# -l JOBS     beside a parallel compile: this tree built over and over with
#             JOBS jobs in a scratch folder meanwhile
# -k          the sound server killed halfway and started again on the same
#             socket a second later
# The summary adds the 95th percentile of latency, dropouts (a sound broken
# off neither by its end nor by the next sound) and crashes (a game that
# ended before it was stopped).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
runs=3
tool="$here/../../build/bench/sound/bench_sound"
autoplay=0
load=0
killserver=0
while getopts "n:t:a:l:k" opt; do
  case "$opt" in
    n) runs="$OPTARG" ;;
    t) tool="$OPTARG" ;;
    a) autoplay="$OPTARG" ;;
    l) load="$OPTARG" ;;
    k) killserver=1 ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { echo "usage: $0 [-n RUNS] [-t BENCH_SOUND] [-a SECONDS [-l JOBS] [-k]] GAME [GAME...]" >&2; exit 2; }
games=()
for g in "$@"; do games+=("$(realpath "$g")"); done
tool="$(realpath "$tool")"

need=(pulseaudio pulseaudio-utils xdotool xvfb xauth)
[ "$load" -gt 0 ] && need+=(build-essential cmake)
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
loadgroup=""
cleanup() {
  [ -n "$loadgroup" ] && kill -- "-$loadgroup" 2>/dev/null
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT

# A server of our own, reached by its socket only: nobody else's audio.
server=""
start_server() {
  HOME="$work" PULSE_RUNTIME_PATH="$work/pulse" pulseaudio -n --daemonize=no --exit-idle-time=-1 \
    --use-pid-file=false --log-target=file:"$work/pulseaudio.log" \
    -L "module-native-protocol-unix socket=$work/native auth-anonymous=1" \
    -L "module-null-sink sink_name=probe rate=48000" &
  server=$!
  pids+=("$server")
  for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
}
export PULSE_SERVER="unix:$work/native"
start_server

if [ "$load" -gt 0 ]; then
  # In a process group of its own, so that the compilers go with it.
  setsid bash -c '
    cmake -S "$1" -B "$2" -DZORRIN_BENCH=OFF >/dev/null
    while :; do
      cmake --build "$2" -j "$3" >/dev/null 2>&1 || true
      cmake --build "$2" --target clean >/dev/null 2>&1 || true
    done' load "$here/../.." "$work/load" "$load" &
  loadgroup=$!
  sleep 20  # until the compilers are under way
fi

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
  if [ "$autoplay" -gt 0 ]; then
    # Ample credit, and the autoplay notice already seen.
    sed -i 's/^bank=25$/bank=100000000/' "$dir/config/quillmere.conf"
    printf '\n[notice]\nautoplay=-1\n' >>"$dir/config/quillmere.conf"
  fi
  record_monitor "$dir/rec"
  HOME="$dir" XDG_CONFIG_HOME="$dir/config" QT_LOGGING_RULES="zorrin.sound.info=true" "$game" 2>"$dir/log" &
  local gamepid=$!
  "$tool" watch "$gamepid" "$dir/watch" &
  local watcher=$!
  # Each request to the game's window may fail once the game has gone (an X
  # error): the run then counts as crashed and the probe goes on.
  local window="" driven=1
  window="$(timeout 30 xdotool search --sync --name "Current Player" | head -1)" || driven=0
  [ -n "$window" ] || driven=0
  if [ "$driven" -eq 1 ]; then
    sleep 2
    drive_game "$window" "$dir" || driven=0
  fi
  # A game that is gone before it is stopped, or that could not be driven
  # to the end, has crashed.
  if [ "$driven" -eq 0 ] || ! kill -0 "$gamepid" 2>/dev/null; then : >"$dir/crashed"; fi
  date +%s%6N >"$dir/game-stopped"
  kill "$gamepid" 2>/dev/null || true
  wait "$gamepid" 2>/dev/null || true
  wait "$watcher" 2>/dev/null || true
  sleep 0.3
  stop_recording
}

# drive_game WINDOW DIR: one spin and the presses after it, or autoplay;
# false at the first request the game's window refused.
drive_game() {
  local window="$1" dir="$2"
  if [ "$autoplay" -gt 0 ]; then
    # Autoplay On, below the menu bar at 492,463 + 44,20 of the client area.
    xdotool mousemove --window "$window" 536 496 click 1 || return 1
    if [ "$killserver" -eq 1 ]; then
      sleep $((autoplay / 2))
      stop_recording
      kill "$server"
      wait "$server" 2>/dev/null || true
      date +%s%6N >"$dir/server-gone"
      sleep 1
      start_server
      date +%s%6N >"$dir/server-back"
      record_monitor "$dir/rec2"
      sleep $((autoplay - autoplay / 2))
    else
      sleep "$autoplay"
    fi
  else
    # The space bar presses the current bet button, Bet 1.
    timeout 10 xdotool windowfocus --sync "$window" key space || return 1
    sleep 5
    for _ in 1 2 3; do
      timeout 10 xdotool windowfocus --sync "$window" key space || return 1
      sleep 1
    done
  fi
}

# record_monitor PREFIX: records the null sink's monitor from now on.
record_monitor() {
  rm -f "$1.pipe"
  mkfifo "$1.pipe"
  "$tool" record "$1" <"$1.pipe" &
  recorder=$!
  parec -d probe.monitor --raw --format=s16le --rate=48000 --channels=1 --latency-msec=5 >"$1.pipe" &
  parec=$!
  # The null sink keeps to the monitor's pace only once it has woken up to
  # it: go on once samples flow.
  for _ in $(seq 100); do [ -s "$1.times" ] && break; sleep 0.1; done
  sleep 0.3
}
stop_recording() {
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

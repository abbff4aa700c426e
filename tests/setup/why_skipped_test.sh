#!/usr/bin/env bash
# ./test tells why each skipped test was skipped, from CTest's log: a test
# skipped with a reason, one that passed, and one skipped without a word.
set -euo pipefail
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
cat >"$log" <<'LOG'
----------------------------------------------------------
1/3 Testing: Storm.RealSink
1/3 Test: Storm.RealSink
Output:
----------------------------------------------------------
[ RUN      ] Storm.RealSink
storm_test.cpp:107: Skipped
no real sink: PulseAudio is not installed,
so no private server could be started

[  SKIPPED ] Storm.RealSink (3 ms)
<end of output>
Test time =   0.13 sec
----------------------------------------------------------
Test Pass Reason:
Skip regular expression found in output. Regex=[\[  SKIPPED \]]
----------------------------------------------------------
2/3 Testing: Storm.StandIn
2/3 Test: Storm.StandIn
Output:
----------------------------------------------------------
[ RUN      ] Storm.StandIn
[       OK ] Storm.StandIn (5 ms)
<end of output>
----------------------------------------------------------
Test Passed.
----------------------------------------------------------
3/3 Testing: window_manager
3/3 Test: window_manager
Output:
----------------------------------------------------------
[  SKIPPED ] 1 test
<end of output>
----------------------------------------------------------
Test Pass Reason:
Skip regular expression found in output. Regex=[\[  SKIPPED \]]
LOG
got="$(awk -f "$(dirname "$0")/../../tools/why_skipped.awk" "$log")"
wanted="Skipped Storm.RealSink: no real sink: PulseAudio is not installed, so no private server could be started
Skipped window_manager: no reason given"
if [ "$got" != "$wanted" ]; then
  printf 'FAIL: told\n%s\nwanted\n%s\n' "$got" "$wanted"
  exit 1
fi

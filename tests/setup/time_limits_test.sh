#!/usr/bin/env bash
# ./test refuses to run tests that have no time limit, naming them: none, or
# one of 0 or less, which CTest takes for none; a list where each test has a
# limit above 0 passes.
set -euo pipefail
check="$(dirname "$0")/../../tools/every_test_has_a_time_limit.cmake"
tests="$(mktemp)"
trap 'rm -f "$tests"' EXIT
failures=0

# A test as `ctest --show-only=json-v1` lists it, with the given limit
# (none when empty).
listed() {
  local limit=""
  [ -n "$2" ] && limit=",
        {
          \"name\" : \"TIMEOUT\",
          \"value\" : $2
        }"
  printf '    {\n      "name" : "%s",\n      "properties" :\n      [\n        {\n          "name" : "WORKING_DIRECTORY",\n          "value" : "/x"\n        }%s\n      ]\n    }' "$1" "$limit"
}

# case | limits of the tests One, Two, Three | the tests named as unlimited
while IFS='|' read -r name limits wanted; do
  IFS=, read -r -a limit <<<"$limits"
  {
    echo '{ "kind" : "ctestInfo", "tests" : ['
    listed One "${limit[0]}"; echo ,
    listed Two "${limit[1]}"; echo ,
    listed Three "${limit[2]}"
    echo '] }'
  } >"$tests"
  passed=yes
  told="$(cmake -DTESTS="$tests" -P "$check" 2>&1)" || passed=no
  named="$(sed -n 's/^ *\([A-Z][a-z]*\)$/\1/p' <<<"$told" | tr '\n' ' ')"
  should_pass=no
  [ -n "$wanted" ] || should_pass=yes
  if [ "$named" != "$wanted" ] || [ "$passed" != "$should_pass" ]; then
    echo "FAIL $name: named '$named' (passed: $passed), wanted '$wanted'"
    failures=$((failures + 1))
  fi
done <<'CASES'
all limited|240.0,450.0,0.5|
one without|240.0,,60.0|Two 
limit of 0|0.0,450.0,0|One Three 
negative limit|240.0,-1.0,60.0|Two 
CASES
exit "$failures"

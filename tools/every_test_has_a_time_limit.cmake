# cmake -DTESTS=FILE -P every_test_has_a_time_limit.cmake
# FILE holds `ctest --show-only=json-v1`; fails naming each test without a
# TIMEOUT above 0, since CTest's own default would let a hung test hold the
# run, and it takes a TIMEOUT of 0 (or less) for none.
file(READ "${TESTS}" json)
string(JSON count LENGTH "${json}" tests)

# The time limits found in `text`, those above 0 in `limits`.
function(positive_limits text limits)
  string(REGEX MATCHALL "\"name\" : \"TIMEOUT\",[ \t\r\n]*\"value\" : [^,}\r\n]+" entries "${text}")
  set(positive "")
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE ".*\"value\" : " "" value "${entry}")
    if(value GREATER 0)
      list(APPEND positive "${value}")
    endif()
  endforeach()
  set(${limits} "${positive}" PARENT_SCOPE)
endfunction()

# A test's properties are a set, so as many limits above 0 as tests means
# each test has one. Counted in one pass over the text: CMake parses the
# whole document again at every look into it, so looking test by test grows
# with the square of the tests (up to 30 s for 600 of them on two cores).
# Only a test without a limit is looked for test by test, to name it.
positive_limits("${json}" limits)
list(LENGTH limits nlimits)
if(nlimits EQUAL count)
  return()
endif()
set(unlimited "")
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON test GET "${json}" tests ${i})
  string(JSON name GET "${test}" name)
  string(JSON properties ERROR_VARIABLE none GET "${test}" properties)
  positive_limits("${properties}" limit)
  if(none OR NOT limit)
    list(APPEND unlimited "${name}")
  endif()
endforeach()
list(JOIN unlimited "\n  " names)
message(FATAL_ERROR "Tests without a time limit above 0:\n  ${names}")

# cmake -DTESTS=FILE -P every_test_has_a_time_limit.cmake
# FILE holds `ctest --show-only=json-v1`; fails naming each test without a
# TIMEOUT, since CTest's own default would let a hung test hold the run.
file(READ "${TESTS}" json)
string(JSON count LENGTH "${json}" tests)
# A test's properties are a set, so as many TIMEOUT entries as tests means
# each test has one. Counted in one pass over the text: CMake parses the
# whole document again at every look into it, so looking test by test grows
# with the square of the tests (up to 30 s for 600 of them on two cores).
# Only a test without a limit is looked for test by test, to name it.
string(REGEX MATCHALL "\"name\" : \"TIMEOUT\"" limits "${json}")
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
  if(none OR NOT properties MATCHES "\"name\" : \"TIMEOUT\"")
    list(APPEND unlimited "${name}")
  endif()
endforeach()
list(JOIN unlimited "\n  " names)
message(FATAL_ERROR "Tests without a time limit:\n  ${names}")

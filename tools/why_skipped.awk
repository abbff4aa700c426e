# awk -f why_skipped.awk LastTest.log: a line for each test that CTest
# skipped, with what the test said of why (GoogleTest's lines after
# "Skipped"); CTest itself shows only that it was skipped.
/^[0-9]+\/[0-9]+ Test: / { name = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", name); why = ""; telling = 0; next }
/^<end of output>$/ { telling = 0; next }
/: Skipped$/ { telling = 1; next }
/^\[  SKIPPED \]/ { telling = 0; next }
telling && NF { why = why (why == "" ? "" : " ") $0; next }
/^Skip regular expression found in output/ { print "Skipped " name ": " (why == "" ? "no reason given" : why) }

#!/usr/bin/env bash
# Sums up the JUnit files ctest wrote (--output-junit) for one build: a line
# "NAME: N passed, N failed, N skipped", then each failed test, and each
# skipped one with its reason: GoogleTest's skip message, the words after a
# script's "SKIPPED:", else the test's last line of output (a skip by exit
# status). Exits 1 when a test failed or a file is missing.
# Usage: test_results.sh NAME JUNIT-FILE...
set -euo pipefail
name=$1
shift
for file in "$@"; do
  [ -f "$file" ] || { echo "$name: no results in $file (ctest did not finish)"; exit 1; }
done

# One row a test: passed|failed|skipped, its name, the reason of a skip.
rows=$(awk '
  function text(s) {
    gsub(/&lt;/, "<", s); gsub(/&gt;/, ">", s); gsub(/&quot;/, "\"", s)
    gsub(/&apos;/, "\047", s); gsub(/&amp;/, "\\&", s)
    return s
  }
  function flush() {
    if (test == "") return
    if (skipped) print "skipped\t" test "\t" (reason != "" ? reason : last)
    else print (status == "run" ? "passed" : "failed") "\t" test "\t"
    test = ""
  }
  /<testcase / {
    flush()
    test = $0; sub(/.*<testcase name="/, "", test); sub(/".*/, "", test); test = text(test)
    status = $0; sub(/.*status="/, "", status); sub(/".*/, "", status)
    skipped = 0; reason = ""; last = ""; out = 0; next_is_reason = 0
    next
  }
  test != "" && /^[ \t]*<skipped/ && !out { skipped = 1; next }
  test != "" && /<system-out>/ { out = 1; sub(/.*<system-out>/, "") }
  out {
    line = $0
    if (sub(/<\/system-out>.*/, "", line)) out = 0
    line = text(line)
    if (line ~ /^[ \t]*$/) next
    if (next_is_reason) { if (reason == "") reason = line; next_is_reason = 0 }
    if (line ~ /: Skipped$/) next_is_reason = 1
    else if (reason == "" && match(line, /SKIPPED: /)) reason = substr(line, RSTART + RLENGTH)
    if (line !~ /^\[  SKIPPED \]|^\[  PASSED  \]|^\[==========\]|^\[----------\]/) last = line
  }
  /<\/testcase>/ { flush() }
  END { flush() }
' "$@")

count() { grep -c "^$1"$'\t' <<<"$rows" || true; }
failed=$(count failed)
echo "$name: $(count passed) passed, $failed failed, $(count skipped) skipped"
awk -F'\t' '$1 == "failed" { print "  failed: " $2 }' <<<"$rows"
awk -F'\t' '$1 == "skipped" { print "  skipped: " $2 ": " $3 }' <<<"$rows"
[ "$failed" -eq 0 ]

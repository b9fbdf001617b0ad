#!/usr/bin/env bash
# scripts/test_results.sh on JUnit files as ctest writes them: the counts,
# each failed test, and each skip's reason, from GoogleTest's skip message,
# a script's "SKIPPED:" line or the last line before a skip by exit status
# (not the lines after GoogleTest's message);
# status 1 when a test failed or a file is missing.
# Usage: test_results_test.sh SOURCE-DIR WORK-DIR
set -euo pipefail
results=$1/scripts/test_results.sh
work=$2
rm -rf "$work"
mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

cat >"$work/a.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<testsuite name="(empty)" tests="4" failures="1" disabled="0" skipped="2" hostname="" time="1" timestamp="2027-01-04T14:33:08">
	<testcase name="Suite.Passes" classname="Suite.Passes" time="0.1" status="run">
		<system-out>[ RUN      ] Suite.Passes
[       OK ] Suite.Passes (1 ms)
</system-out>
	</testcase>
	<testcase name="Suite.Skips" classname="Suite.Skips" time="0.1" status="notrun">
		<skipped message="SKIP_REGULAR_EXPRESSION_MATCHED"/>
		<system-out>[ RUN      ] Suite.Skips
/src/t.cpp:7: Skipped
ASan reserves more &amp; more &lt;space&gt;

[  SKIPPED ] Suite.Skips (0 ms)
a line its tear-down wrote
[  SKIPPED ] 1 test, listed below:
</system-out>
	</testcase>
	<testcase name="batch_cli_comma" classname="batch_cli_comma" time="0.1" status="notrun">
		<skipped message="SKIP_REGULAR_EXPRESSION_MATCHED"/>
		<system-out>some line
SKIPPED: no &quot;comma&quot; locale
</system-out>
	</testcase>
	<testcase name="window_e2e" classname="window_e2e" time="0.1" status="fail">
		<failure message="Failed"/>
		<system-out>FAIL: no window
</system-out>
	</testcase>
</testsuite>
XML
cat >"$work/b.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<testsuite name="(empty)" tests="2" failures="0" disabled="0" skipped="1" hostname="" time="1" timestamp="2027-01-04T14:33:08">
	<testcase name="format_check" classname="format_check" time="0.1" status="notrun">
		<skipped message="SKIP_RETURN_CODE=77"/>
		<system-out>clang-format is not installed (scripts/setup.sh installs it)
</system-out>
	</testcase>
	<testcase name="timeouts_check" classname="timeouts_check" time="0.1" status="run">
		<system-out>every test has a timeout
</system-out>
	</testcase>
</testsuite>
XML

status=0
out=$("$results" asan "$work/a.xml" "$work/b.xml") || status=$?
want='asan: 2 passed, 1 failed, 3 skipped
  failed: window_e2e
  skipped: Suite.Skips: ASan reserves more & more <space>
  skipped: batch_cli_comma: no "comma" locale
  skipped: format_check: clang-format is not installed (scripts/setup.sh installs it)'
[ "$out" = "$want" ] || fail "the summary reads:"$'\n'"$out"$'\n'"want:"$'\n'"$want"
[ "$status" -eq 1 ] || fail "status $status with a failed test"

out=$("$results" release "$work/b.xml") || fail "status $? with no failed test"
[ "${out%%$'\n'*}" = "release: 1 passed, 0 failed, 1 skipped" ] || fail "the summary reads: $out"

status=0
"$results" release "$work/missing.xml" >/dev/null || status=$?
[ "$status" -eq 1 ] || fail "status $status for a missing file"
echo "test results: counts, failures and skips' reasons as ctest's files give them"

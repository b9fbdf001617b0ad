#!/usr/bin/env python3
"""Every json row of 10^5 mixed lines, and of lines of every error kind,
validated against the shipped JSON Schema, plain and with --exact
--distance; and the schema refusing rows that break it.

    schema_rows.py SOURCE-DIR BATCH SCRATCH
"""
import json
import os
import subprocess
import sys

try:
    import jsonschema
except ImportError:
    if os.environ.get("INTERSECT3D_NO_SKIPS"):
        print("FAIL: python3-jsonschema is not installed")
        sys.exit(1)
    print("SKIPPED: python3-jsonschema is not installed (Debian package python3-jsonschema)")
    sys.exit(0)

source, batch, scratch = sys.argv[1:4]
os.makedirs(scratch, exist_ok=True)
with open(os.path.join(source, "batch", "intersect3d-batch.schema.json"), encoding="utf-8") as f:
    schema = json.load(f)
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)

# One line of each kind the mix may miss, with the code it must give (the
# last three only with --exact --distance); and a line whose 80-bit answer
# says the segments meet, wrongly, beside a distance of about 97.
edge_lines = [
    (b"", "empty_line"),
    (b"1 2 3", "field_count"),
    (b"0 0 0 1 0 0 0 1 0 1 1 x", "not_a_number"),
    (b"0 0 0 1 0 0 0 1 0 1 1 1e99999", "out_of_range"),
    (b"0 0 0 1e2470 0 0 5e2469 -1e2470 0 5e2469 1e2470 0", "overflow"),
    (b"0 " * 600000, "line_too_long"),
    # Beyond the exact bound: one number's digits, and the line's span.
    (b"0." + b"1" * 10001 + b" 0 0 1 0 0 0 1 0 1 1 1", "exact_limit"),
    (b"0 0 0 1 1 1 1e-100000 0 0 1 1 1", "exact_limit"),
    # Its distance overflows; the answer stands.
    (b"0 0 0 1 0 0 1e2500 0 0 1e2500 1 0", "overflow"),
]
disputed = b"33.278 45.968 102.176 43.922 56.792 112.184 -32.36 -20.78 40.46 -23.49 -11.76 48.8"
mix = subprocess.run([sys.executable, os.path.join(source, "scripts", "batch_mix.py"), "100000",
                      "30"], check=True, capture_output=True).stdout
path = os.path.join(scratch, "lines.txt")
with open(path, "wb") as f:
    f.write(mix + disputed + b"\n" + b"\n".join(line for line, _ in edge_lines) + b"\n")
lines = mix.count(b"\n") + 1 + len(edge_lines)

failures = 0
seen = {"line": set(), "distance": set(), "exact": set(), "disagrees": set()}
for options in ([], ["--exact", "--distance"]):
    run = subprocess.run([batch, "--format=json", "-j", "4", *options, path],
                         capture_output=True, env=dict(os.environ, LC_ALL="C"))
    rows = run.stdout.decode("utf-8").splitlines()
    if run.returncode != 1 or len(rows) != lines:
        print(f"FAIL: {options}: status {run.returncode}, {len(rows)} rows for {lines} lines")
        sys.exit(1)
    for number, row in enumerate(rows, 1):
        value = json.loads(row)
        errors = list(validator.iter_errors(value))
        if errors:
            failures += 1
            if failures <= 5:
                print(f"FAIL: {options} row {number}: {errors[0].message}\n  {row[:300]}")
        seen["line"].add(value.get("code"))
        seen["distance"].add(value.get("distance_code"))
        seen["exact"].add(value.get("exact", {}).get("code"))
        seen["disagrees"].add(value.get("distance_disagrees"))
    # The edge lines give their codes, in the row or its exact object.
    for (line, code), row in zip(edge_lines, rows[-len(edge_lines):]):
        value = json.loads(row)
        codes = {value.get("code"), value.get("distance_code")}
        if options:
            codes.add(value.get("exact", {}).get("code"))
        if code not in codes and (options or (line, code) not in edge_lines[-3:]):
            failures += 1
            print(f"FAIL: {options}: {line[:60]!r} gave {row[:300]}, not code {code}")
    print(f"{len(rows)} rows with {options or 'no options'} checked")

wanted = {"line": {"empty_line", "field_count", "not_a_number", "out_of_range", "overflow",
                   "line_too_long"},
          "distance": {"overflow"}, "exact": {"exact_limit"}, "disagrees": {True}}
for where, codes in wanted.items():
    if not codes <= seen[where]:
        failures += 1
        print(f"FAIL: no {where} code {sorted(codes - seen[where])} among the rows")

# The schema is no blank cheque: rows that break it are refused.
wrong = [
    {"status": "error", "message": "x", "code": "no_such_code"},
    {"status": "error", "message": "x", "code": "not_a_number", "field": 13},
    {"status": "error", "message": "x"},
    {"status": "ok", "kind": "point", "case": "crossing"},
    {"status": "ok", "kind": "segment", "case": "collinear", "p": [0, 0, 0]},
    {"status": "ok", "kind": "empty", "case": "skew", "code": "overflow"},
    {"status": "ok", "kind": "empty", "case": "skew", "verdict": "agrees"},
    {"status": "ok", "kind": "empty", "case": "skew", "exact": {"verdict": "differs"}},
    {"status": "ok", "kind": "empty", "case": "skew", "exact": {"verdict": "unchecked",
                                                                "reason": "x"}},
    {"status": "ok", "kind": "empty", "case": "skew",
     "exact": {"verdict": "agrees", "kind": "point", "case": "crossing", "p": [1, 0, 0],
               "p_rational": ["1", "0", "0.5"]}},
    {"status": "ok", "kind": "empty", "case": "skew", "distance": 1},
    {"status": "ok", "kind": "empty", "case": "skew", "distance_error": "x"},
    {"status": "ok", "kind": "empty", "case": "skew", "distance_disagrees": False},
    {"status": "ok", "kind": "empty", "case": "skew", "distance_disagrees": True},
]
for value in wrong:
    if validator.is_valid(value):
        failures += 1
        print(f"FAIL: the schema takes {json.dumps(value, ensure_ascii=False)}")

if failures:
    sys.exit(1)
print("every row fits the schema; every code was met; broken rows are refused")

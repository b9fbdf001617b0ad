"""The module's answers are intersect3d-batch --format=json's, line for line, on
10^5 lines of scripts/batch_mix.py, in every mode: kind, case, status,
message, every coordinate's bits, the exact opinion and its rationals."""
from fractions import Fraction

import numpy as np
import pytest

import intersect3d
from conftest import batch_rows, bits, fractions, longdouble, point_values


@pytest.fixture(scope="module")
def mix(mix_lines):
    seg1, seg2, status, message = intersect3d.read_lines(mix_lines.splitlines())
    return mix_lines, seg1, seg2, status, message


def check_status(rows, result, line_status, line_message):
    status, message, code, field = result.status, result.message, result.code, result.field
    assert len(rows) == len(status)
    codes = set()
    for i, row in enumerate(rows):
        if line_status[i] == "error":
            # A line without twelve fields: read_lines says what the tool says.
            assert (row["status"], row["message"]) == ("error", line_message[i]), i
            continue
        assert status[i] == row["status"], (i, row)
        assert message[i] == row.get("message"), (i, row)
        assert (code[i], field[i]) == (row.get("code", ""), int(row.get("field", 0))), (i, row)
        codes.add(code[i])
    assert {"", "not_a_number", "overflow"} <= codes


def check_points(rows, result, line_status):
    for key in ("p", "q", "meeting"):
        got = bits(getattr(result, key))
        want = []
        for i, row in enumerate(rows):
            want += point_values(row if line_status[i] == "ok" else None, key)
        assert got == bits(np.array(want, dtype=np.longdouble)), key


def test_plain_and_exact(mix):
    text, seg1, seg2, line_status, line_message = mix
    ok = line_status == "ok"
    assert ok.sum() > 90000 and (~ok).sum() > 1000
    for exact in (False, True):
        rows = batch_rows(text, *(["--exact"] if exact else []))
        r = intersect3d.intersect(seg1, seg2, exact=exact, threads=4)
        check_status(rows, r, line_status, line_message)
        for i, row in enumerate(rows):
            if row["status"] == "ok":
                assert (r.kind[i], r.case[i]) == (row["kind"], row["case"]), (i, row)
            elif line_status[i] == "ok":
                assert (r.kind[i], r.case[i]) == ("", ""), i
        check_points(rows, r, line_status)
        assert {"ok", "error"} <= set(r.status)
        assert set(r.kind[r.status == "ok"]) == {"empty", "point", "segment"}
        assert set(r.case[r.status == "ok"]) == {"collinear", "skew", "crossing", "parallel"}
        if not exact:
            continue
        verdicts = set()
        for i, row in enumerate(rows):
            opinion = row.get("exact")
            if opinion is None:
                assert r.exact[i] == "" and r.exact_reason[i] is None, i
                continue
            verdicts.add(opinion["verdict"])
            assert r.exact[i] == opinion["verdict"], (i, row)
            assert r.exact_reason[i] == opinion.get("reason"), (i, row)
            assert r.exact_kind[i] == opinion.get("kind", ""), (i, row)
            assert r.exact_case[i] == opinion.get("case", ""), (i, row)
            for key in ("p", "q", "meeting"):
                got = list(getattr(r, "exact_" + key)[i])
                assert got == fractions(opinion, key + "_rational"), (i, key, row)
        # (lines beyond the exact bound are among the literal cases)
        assert verdicts == {"agrees", "differs"}


def test_distance(mix):
    text, seg1, seg2, line_status, line_message = mix
    for exact in (False, True):
        rows = batch_rows(text, "--distance", *(["--exact"] if exact else []))
        d = intersect3d.distance(seg1, seg2, exact=exact, threads=3)
        # A distance that faulted is the element's error.
        flat = [dict(row, status="error", message=row["distance_error"], code=row["distance_code"])
                if "distance_error" in row else row for row in rows]
        check_status(flat, d, line_status, line_message)
        assert any("distance_error" in row for row in rows)
        want = {"distance": [], "t": [], "s": [], "p": [], "q": []}
        for i, row in enumerate(flat):
            answered = line_status[i] == "ok" and row["status"] == "ok"
            for key in ("distance", "t", "s"):
                want[key].append(longdouble(row[key]) if answered else np.nan)
            want["p"] += point_values(row if answered else None, "distance_p")
            want["q"] += point_values(row if answered else None, "distance_q")
        for key, values in want.items():
            assert bits(getattr(d, key)) == bits(np.array(values, dtype=np.longdouble)), key
        if not exact:
            continue
        for i, row in enumerate(rows):
            opinion = row.get("exact")
            if opinion is None:
                assert d.exact[i] == "" and d.exact_distance[i] is None, i
                continue
            assert d.exact[i] == opinion["verdict"], (i, row)
            assert d.exact_distance[i] == opinion.get("distance"), (i, row)
            square = opinion.get("distance_square_rational")
            assert d.exact_distance_squared[i] == (None if square is None else Fraction(square)), i

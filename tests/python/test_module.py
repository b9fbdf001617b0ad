"""The module by itself: a table of literal cases (each kind and case, an
error, a fault, -0, 1e-4000, exact disagreements, a line beyond the exact
bound), the inputs it takes and refuses, broadcasting, threads, errors="raise"."""
import math
import pydoc
from fractions import Fraction

import numpy as np
import pytest

import intersect3d
from conftest import batch_rows, bits, longdouble, point_values

OVERFLOW = "Переполнение: числа слишком велики, чтобы с ними вычислять."
L = np.longdouble

# line, kind, case, p, q, meeting (texts; None: NaN), exact verdict
CASES = [
    ("0 0 0 2 0 0 1 -1 0 1 1 0", "point", "crossing", ("1", "0", "0"), None, None, "agrees"),
    ("0 0 0 2 0 0 3 -1 0 3 1 0", "empty", "crossing", None, None, ("3", "0", "0"), "agrees"),
    ("0 0 0 2 0 0 1 0 0 3 0 0", "segment", "collinear", ("1", "0", "0"), ("2", "0", "0"), None,
     "agrees"),
    ("0 0 0 1 0 0 1 0 0 2 0 0", "point", "collinear", ("1", "0", "0"), None, None, "agrees"),
    ("0 0 0 1 0 0 2 0 0 3 0 0", "empty", "collinear", None, None, None, "agrees"),
    ("0 0 0 1 0 0 0 1 1 0 2 1", "empty", "skew", None, None, None, "agrees"),
    ("0 0 0 1 0 0 0 1 0 1 1 0", "empty", "parallel", None, None, None, "agrees"),
    # A zero-length first segment at -0: the point is that end, its sign kept.
    ("-0 0 0 -0 0 0 -1 0 0 1 0 0", "point", "collinear", ("-0", "0", "0"), None, None, "agrees"),
    # Products underflow: the 80-bit answer is rounding's, the exact one differs.
    ("0 0 0 2e-4000 0 0 1e-4000 -1e-4000 0 1e-4000 1e-4000 0", "point", "collinear",
     ("2e-4000", "0", "0"), None, None, "differs"),
    # Typed decimals that meet, whose 80-bit values do not.
    ("6 -3.4 9 -0.8 7.7 9 -4.1 -1.45 18.2 9.3 5.75 -0.2", "empty", "skew", None, None, None,
     "differs"),
]


def split(line):
    t = np.array(line.split()).reshape(2, 2, 3)
    return t[0], t[1]


@pytest.mark.parametrize("line,kind,case,p,q,meeting,verdict", CASES)
def test_literal_cases(line, kind, case, p, q, meeting, verdict):
    seg1, seg2 = split(line)
    r = intersect3d.intersect(seg1, seg2, exact=True)
    assert (r.status, r.message, r.kind, r.case) == ("ok", None, kind, case)
    for key, want in (("p", p), ("q", q), ("meeting", meeting)):
        got = getattr(r, key)
        assert got.dtype == np.longdouble and got.shape == (3,)
        if want is None:
            assert np.isnan(got).all(), key
        else:
            assert bits(got) == bits(np.array([L(t) for t in want])), key
    assert r.exact == verdict
    row, = batch_rows((line + "\n").encode(), "--exact")
    assert (row["kind"], row["case"], row["exact"]["verdict"]) == (kind, case, verdict)
    for key in ("p", "q", "meeting"):
        assert bits(getattr(r, key)) == bits(np.array(point_values(row, key), dtype=L)), key
    # The same values given as longdouble numbers answer alike.
    values = intersect3d.intersect(seg1.astype(L), seg2.astype(L))
    assert (values.kind, values.case) == (kind, case)
    assert bits(values.p) == bits(r.p) and bits(values.q) == bits(r.q)


def test_signs_and_tiny_values_kept():
    r = intersect3d.intersect(*split("-0 0 0 -0 0 0 -1 0 0 1 0 0"))
    assert math.copysign(1, r.p[0]) == -1
    r = intersect3d.intersect(*split("0 0 0 2e-4000 0 0 1e-4000 -1e-4000 0 1e-4000 1e-4000 0"))
    assert r.p[0] == L("2e-4000") and r.p[0] > 0


def test_exact_answers():
    r = intersect3d.intersect(*split("6 -3.4 9 -0.8 7.7 9 -4.1 -1.45 18.2 9.3 5.75 -0.2"),
                              exact=True)
    assert (r.exact, r.exact_kind, r.exact_case, r.exact_reason) == ("differs", "point",
                                                                     "crossing", None)
    assert list(r.exact_p) == [Fraction(13, 5), Fraction(43, 20), Fraction(9)]
    assert list(r.exact_q) == [None] * 3
    r = intersect3d.intersect(*split("0 0 0 2e-4000 0 0 1e-4000 -1e-4000 0 1e-4000 1e-4000 0"),
                              exact=True)
    assert (r.kind, r.exact, r.exact_kind, r.exact_case) == ("point", "differs", "point",
                                                             "crossing")
    assert list(r.exact_p) == [Fraction(1, 10**4000), 0, 0]
    # Beyond the exact bound: unchecked, with the batch tool's reason.
    line = "1." + "0" * 10000 + "1 0 0 1 0 0 0 1 0 1 1 0"
    r = intersect3d.intersect(*split(line), exact=True)
    row, = batch_rows((line + "\n").encode(), "--exact")
    assert row["exact"]["verdict"] == "unchecked"
    assert (r.exact, r.exact_reason) == ("unchecked", row["exact"]["reason"])
    assert (r.exact_kind, r.exact_case, list(r.exact_p)) == ("", "", [None] * 3)


def test_exact_of_values_is_the_values_exactly():
    # 0.1 as a double is not 1/10: exactly, these segments miss by a little.
    seg1 = np.array([[0.0, 0, 0], [0.3, 0, 0]])
    seg2 = np.array([[0.1, -1, 0], [0.1, 1, 0]])
    r = intersect3d.intersect(seg1, seg2, exact=True)
    assert (r.kind, r.exact) == ("point", "agrees")
    assert r.exact_p[0] == Fraction(0.1) != Fraction(1, 10)
    texts = np.array(intersect3d._core.exact_texts(np.array(
        [0.1, -0.0, 2.0**-16445, L(2)**-16445, np.finfo(L).max, 3, -7.25])), dtype=bytes)
    assert list(texts[[1, 5, 6]]) == [b"-0", b"3", b"-725E-2"]
    for text, value in zip(texts, [0.1, -0.0, 2.0**-16445, L(2)**-16445, np.finfo(L).max]):
        assert bits(np.array([longdouble(text.decode())])) == bits(np.array([L(value)]))
    # Mixed: texts beside numbers read the numbers' exact texts.
    mixed = intersect3d.intersect(seg1, np.array(["0.1 -1 0 0.1 1 0".split()]).reshape(2, 3),
                                  exact=True)
    assert (mixed.kind, mixed.exact, mixed.exact_p[0]) == ("point", "agrees", Fraction(1, 10))


def test_errors_as_the_batch_tool_words_them():
    lines = ["0 0 0 1e2470 0 0 5e2469 -1e2470 0 5e2469 1e2470 0", "0 0 0 1 0 abc 1 0 0 2 0 0",
             "0 0 0 1 0 1,5 1 0 0 2 0 0", "0 0 0 1 0 1e99999 1 0 0 2 0 0",
             "0 0 0 1 0 1\x002 1 0 0 2 0 0"]
    seg = np.array([line.split() for line in lines]).reshape(-1, 2, 2, 3)
    r = intersect3d.intersect(seg[:, 0], seg[:, 1], exact=True)
    rows = batch_rows("".join(line + "\n" for line in lines).encode())
    assert list(r.status) == ["error"] * 5
    assert list(r.message) == [row["message"] for row in rows]
    assert list(r.code) == [row["code"] for row in rows]
    assert list(r.field) == [int(row.get("field", 0)) for row in rows]
    assert r.message[0] == OVERFLOW
    assert list(r.kind) == [""] * 5 and list(r.exact) == [""] * 5 and np.isnan(r.p).all()
    # Numbers that are not finite are refused as the same texts are.
    v = intersect3d.intersect(np.array([[np.inf, 0, 0], [1, 0, 0]]), np.zeros((2, 3)))
    row, = batch_rows(b"inf 0 0 1 0 0 0 0 0 0 0 0\n")
    assert (v.status, v.message, v.code, v.field) == ("error", row["message"], row["code"], 1)
    # A distance that faults, beside an answer that does not.
    line = "1e3000 1e308 1e-4940 1e-4000 1 3.6e-4951 -3 3 -3 0 1e-5000 0"
    d = intersect3d.distance(*split(line))
    row, = batch_rows((line + "\n").encode(), "--distance")
    assert row["status"] == "ok" and (d.status, d.message) == ("error", row["distance_error"])
    assert (d.code, d.field) == (row["distance_code"], 0)


def test_errors_raise_at_the_first():
    seg = np.array(["0 0 0 2 0 0 1 -1 0 1 1 0".split()] * 6, dtype="<U8").reshape(2, 3, 2, 2, 3)
    seg[1, 0, 1, 1, 2] = "x"  # element (1, 0): not a number
    # element (0, 2): overflow, first in C order
    seg[0, 2] = np.array("0 0 0 1e2470 0 0 5e2469 -1e2470 0 5e2469 1e2470 0".split()).reshape(2, 2, 3)
    masked = intersect3d.intersect(seg[..., 0, :, :], seg[..., 1, :, :])
    assert list(masked.status.reshape(-1)) == ["ok", "ok", "error", "error", "ok", "ok"]
    with pytest.raises(intersect3d.FaultError) as fault:
        intersect3d.intersect(seg[..., 0, :, :], seg[..., 1, :, :], errors="raise")
    assert isinstance(fault.value, ArithmeticError)
    assert (fault.value.index, fault.value.message) == ((0, 2), masked.message[0, 2])
    seg[0, 2] = seg[0, 0]
    with pytest.raises(intersect3d.NumberTextError) as bad:
        intersect3d.distance(seg[..., 0, :, :], seg[..., 1, :, :], errors="raise")
    assert isinstance(bad.value, ValueError)
    assert (bad.value.index, str(bad.value)) == ((1, 0), masked.message[1, 0])
    ok = intersect3d.intersect(seg[0, :, 0], seg[0, :, 1], errors="raise")
    assert list(ok.kind) == ["point"] * 3
    with pytest.raises(ValueError):
        intersect3d.intersect(seg[0, :, 0], seg[0, :, 1], errors="ignore")


def test_inputs_taken_and_refused():
    want = intersect3d.intersect(*split("0 0 0 2 0 0 1 -1 0 1 1 0"))
    for seg1, seg2 in [([[0, 0, 0], [2, 0, 0]], [[1, -1, 0], [1, 1, 0]]),
                       (np.array([[0, 0, 0], [2, 0, 0]], np.int8),
                        np.array([[1, -1, 0], [1, 1, 0]], np.int64)),
                       (np.array([[0, 0, 0], [2, 0, 0]], np.float16),
                        np.array([[1, -1, 0], [1, 1, 0]], np.float32)),
                       (np.array([[b"0", b"0", b"0"], [b"2", b"0", b"0"]]),
                        np.array([["1", "-1", "0"], ["1", "1", "0"]]))]:
        r = intersect3d.intersect(seg1, seg2)
        assert (r.kind, r.case) == ("point", "crossing") and bits(r.p) == bits(want.p)
    # Values a column apart are copied, not taken in place; the answers are the same.
    rng = np.random.default_rng(8)
    seg = rng.integers(-3, 4, size=(200, 2, 2, 3)).astype(L)
    spread = np.zeros((200, 2, 6), L)
    spread[..., ::2] = seg[:, 0]
    assert spread[..., ::2].reshape(-1, 6).strides[1] == 2 * L(0).itemsize
    apart = intersect3d.intersect(spread[..., ::2], seg[:, 1])
    packed = intersect3d.intersect(seg[:, 0], seg[:, 1])
    assert list(apart.kind) == list(packed.kind) and bits(apart.p) == bits(packed.p)
    assert {"empty", "point"} <= set(packed.kind)
    # Integers beyond 53 bits are kept exactly.
    big = 2**63 - 1
    r = intersect3d.intersect(np.array([[big, 0, 0], [big, 2, 0]], np.int64),
                              np.array([[big - 1, 1, 0], [big + 1, 1, 0]], np.uint64))
    assert r.kind == "point" and int(r.p[0]) == big
    with pytest.raises(ValueError, match="shape"):
        intersect3d.intersect(np.zeros((2, 2)), np.zeros((2, 3)))
    with pytest.raises(ValueError):
        intersect3d.intersect(np.zeros((3, 2, 3)), np.zeros((2, 2, 3)))
    for bad in (np.zeros((2, 3), complex), np.array([[2**70, 0, 0], [0, 0, 0]], dtype=object),
                np.zeros((2, 3), bool)):
        with pytest.raises(TypeError):
            intersect3d.intersect(bad, np.zeros((2, 3)))
    with pytest.raises(ValueError):
        intersect3d.intersect(np.zeros((2, 3)), np.zeros((2, 3)), threads=-1)


def test_broadcasting_shapes():
    rng = np.random.default_rng(5)
    seg1 = rng.integers(-2, 3, size=(4, 1, 2, 3)).astype(L)
    seg2 = rng.integers(-2, 3, size=(5, 2, 3)).astype(L)
    r = intersect3d.intersect(seg1, seg2, exact=True)
    assert r.kind.shape == (4, 5) and r.p.shape == (4, 5, 3) and r.exact_p.shape == (4, 5, 3)
    d = intersect3d.distance(seg1, seg2)
    assert d.distance.shape == (4, 5) and d.q.shape == (4, 5, 3)
    for i in range(4):
        for j in range(5):
            one = intersect3d.intersect(seg1[i, 0], seg2[j], exact=True)
            assert one.kind.shape == () and one.p.shape == (3,)
            assert (one.kind, one.case, one.exact) == (r.kind[i, j], r.case[i, j], r.exact[i, j])
            assert bits(one.p) == bits(r.p[i, j]) and bits(one.meeting) == bits(r.meeting[i, j])
            assert list(one.exact_p) == list(r.exact_p[i, j])
            gap = intersect3d.distance(seg1[i, 0], seg2[j])
            assert bits(gap.distance) == bits(d.distance[i, j])
    empty = intersect3d.intersect(np.zeros((0, 2, 3)), np.zeros((2, 3)), exact=True)
    assert empty.kind.shape == (0,) and empty.exact_p.shape == (0, 3)


def test_results_do_not_depend_on_threads(mix_lines):
    seg1, seg2, _, _ = intersect3d.read_lines(mix_lines.splitlines()[:30000])
    runs = [intersect3d.distance(seg1, seg2, exact=True, threads=t) for t in (1, 3, 0)]
    answers = [intersect3d.intersect(seg1, seg2, exact=True, threads=t)
               for t in (1, 7, 0, 10**12)]
    for many in runs[1:]:
        for key in ("status", "message", "exact", "exact_reason", "exact_distance",
                    "exact_distance_squared"):
            assert list(getattr(many, key)) == list(getattr(runs[0], key)), key
        for key in ("distance", "p", "q", "t", "s"):
            assert bits(getattr(many, key)) == bits(getattr(runs[0], key)), key
    for many in answers[1:]:
        for key in ("status", "message", "kind", "case", "exact", "exact_kind", "exact_case"):
            assert list(getattr(many, key)) == list(getattr(answers[0], key)), key
        for key in ("p", "q", "meeting"):
            assert bits(getattr(many, key)) == bits(getattr(answers[0], key)), key
        assert (many.exact_p == answers[0].exact_p).all()


def test_read_lines_as_the_batch_tool_reads():
    lines = [b"\xef\xbb\xbf0 0 0 2 0 0 1 -1 0 1 1 0\r\n", "0\t0 0  2 0 0 3 -1 0 3 1 0\n",
             b"1 2\n", "", "1 2 3 4 5 6 7 8 9 10 11 12 13"]
    seg1, seg2, status, message = intersect3d.read_lines(lines)
    rows = batch_rows(b"\xef\xbb\xbf0 0 0 2 0 0 1 -1 0 1 1 0\r\n0\t0 0  2 0 0 3 -1 0 3 1 0\n1 2\n\n"
                      b"1 2 3 4 5 6 7 8 9 10 11 12 13\n")
    assert seg1.shape == (5, 2, 3) and list(status) == ["ok", "ok", "error", "error", "error"]
    assert list(message) == [None, None] + [row["message"] for row in rows[2:]]
    r = intersect3d.intersect(seg1[:2], seg2[:2])
    assert [(k, c) for k, c in zip(r.kind, r.case)] == [(row["kind"], row["case"])
                                                          for row in rows[:2]]
    assert list(seg2[1, 0]) == [b"3", b"-1", b"0"]


def test_documentation():
    text = pydoc.render_doc(intersect3d, renderer=pydoc.plaintext)
    for name in ("intersect(seg1, seg2, *, exact=False, threads=1, errors='mask')",
                 "distance(seg1, seg2, *, exact=False", "read_lines(lines)", "class FaultError",
                 "class NumberTextError", "longdouble", "broadcast"):
        assert name in text, name
    for cls in (intersect3d.Intersection, intersect3d.Distance):
        for name in dir(cls):
            if not name.startswith("_"):
                assert getattr(cls, name).__doc__, (cls, name)
    for f in (intersect3d.intersect, intersect3d.distance, intersect3d.read_lines):
        assert f.__doc__


def test_examples_run_as_written():
    import doctest
    import os
    from conftest import SOURCE
    with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as f:
        readme = f.read()
    section = readme.split("\n## From Python\n", 1)[1].split("\n## ", 1)[0].replace("```", "")
    parser = doctest.DocTestParser()
    runner = doctest.DocTestRunner(optionflags=doctest.NORMALIZE_WHITESPACE)
    for name, text in (("README", section), ("intersect3d", intersect3d.__doc__)):
        test = parser.get_doctest(text, {}, name, None, 0)
        assert test.examples, name
        runner.run(test)
    assert runner.summarize(verbose=False).failed == 0


def test_stub_names_what_the_module_has():
    import ast
    import os
    stub = ast.parse(open(os.path.join(os.path.dirname(intersect3d.__file__), "__init__.pyi"),
                          encoding="utf-8").read())
    named = {node.name: node for node in stub.body
             if isinstance(node, (ast.FunctionDef, ast.ClassDef))}
    assert set(intersect3d.__all__) <= set(named)
    for name, node in named.items():
        obj = getattr(intersect3d, name)
        if isinstance(node, ast.ClassDef):
            members = {n.name for n in node.body if isinstance(n, ast.FunctionDef)} - {"__init__"}
            public = {m for m in vars(obj) if not m.startswith("_")}
            assert public <= members, (name, public - members)
            assert all(hasattr(obj, m) for m in members), name
        else:
            assert [a.arg for a in node.args.args + node.args.kwonlyargs] == list(
                __import__("inspect").signature(obj).parameters), name

#!/usr/bin/env python3
"""Writes N seeded batch input lines (default 1,000,000) to standard output:
small integers, short decimals, huge and tiny magnitudes, zero-length and
collinear, crossing and parallel pairs, overflowing ones, and lines with bad
fields or counts. For before/after runs of intersect3d-batch:

    scripts/batch_mix.py 1000000 > mix.txt
    old/intersect3d-batch < mix.txt > old.out 2> old.err; echo $? > old.rc

A third argument names one kind of line instead of the mix: overflow (each
coordinate small or near 1e2000...1e4932, mostly overflow faults),
notanumber (one field that is not a number) or fieldcount (any count of
fields but twelve).
"""
import random
import sys


def main():
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 1_000_000
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else 20261223
    kind = sys.argv[3] if len(sys.argv) > 3 else "mix"
    rng = random.Random(seed)
    out = sys.stdout.buffer
    makers = {"mix": [small_ints, short_decimals, magnitudes, constructed, constructed,
                      degenerate, full_doubles, number_forms, bad_line],
              "overflow": [overflowing],
              "notanumber": [not_a_number],
              "fieldcount": [field_count]}[kind]
    chunk = []
    for _ in range(n):
        chunk.append(rng.choice(makers)(rng))
        if len(chunk) == 10000:
            out.write(b"\n".join(chunk) + b"\n")
            chunk = []
    if chunk:
        out.write(b"\n".join(chunk) + b"\n")


def line(fields, rng):
    sep = rng.choice([" ", " ", " ", "\t", "  ", " \t "])
    text = sep.join(fields)
    if rng.random() < 0.02:
        text = " " + text + " "
    if rng.random() < 0.01:
        text += "\r"
    # Lone surrogates stand for raw bytes that are not UTF-8.
    return text.encode("utf-8", "surrogateescape")


def small_ints(rng):
    k = rng.choice([1, 2, 5])
    return line([str(rng.randint(-k, k)) for _ in range(12)], rng)


def short_decimal(rng):
    v = rng.randint(-9999, 9999) / rng.choice([1, 4, 8, 10, 100, 1000])
    return repr(v)


def short_decimals(rng):
    return line([short_decimal(rng) for _ in range(12)], rng)


MAGNITUDES = ["1e4000", "-1e4000", "1e-4000", "1e2466", "1e2467", "-1e2467", "1.1e4932",
              "1.18e4932", "-1.18e4932", "1e4932", "1e-4940", "3.6e-4951", "1e-5000",
              "1e3000", "2e3000", "1e308", "1e-308", "0", "-0", "1", "-1"]


def magnitudes(rng):
    return line([rng.choice(MAGNITUDES) if rng.random() < 0.6 else str(rng.randint(-3, 3))
                 for _ in range(12)], rng)


def fmt(v):
    """Whole numbers as integers, the rest as the shortest text of the double."""
    if float(v).is_integer() and abs(v) < 1e15:
        return str(int(v))
    return repr(float(v))


def constructed(rng):
    """Crossing, collinear or parallel pairs built from a point and directions."""
    scale = rng.choice([1, 1, 0.5, 0.25, 0.1, 1e-3, 1e6, 1e300, 1e-300])
    p = [rng.randint(-20, 20) * scale for _ in range(3)]
    u = [rng.randint(-4, 4) * scale for _ in range(3)]
    v = [rng.randint(-4, 4) * scale for _ in range(3)]
    kind = rng.randrange(4)
    at = lambda base, k, d: [base[i] + k * d[i] for i in range(3)]
    a, b = rng.randint(-3, 3), rng.randint(-3, 3)
    c, e = rng.randint(-3, 3), rng.randint(-3, 3)
    if kind == 0:    # crossing at p (or beyond an end)
        s1 = at(p, a, u) + at(p, b, u)
        s2 = at(p, c, v) + at(p, e, v)
    elif kind == 1:  # collinear
        s1 = at(p, a, u) + at(p, b, u)
        s2 = at(p, c, u) + at(p, e, u)
    elif kind == 2:  # parallel
        q = [p[i] + v[i] for i in range(3)]
        s1 = at(p, a, u) + at(p, b, u)
        s2 = at(q, c, u) + at(q, e, u)
    else:            # reversed or exchanged copies of one segment
        s1 = at(p, a, u) + at(p, b, u)
        s2 = s1[3:] + s1[:3] if rng.random() < 0.5 else list(s1)
    return line([fmt(x) for x in s1 + s2], rng)


def degenerate(rng):
    pts = [[str(rng.randint(-2, 2)) for _ in range(3)] for _ in range(2)]
    choice = rng.randrange(3)
    if choice == 0:
        f = pts[0] + pts[0] + pts[1] + pts[1]
    elif choice == 1:
        f = pts[0] + pts[0] + pts[0] + pts[1]
    else:
        f = pts[0] + pts[1] + pts[1] + pts[1]
    return line(f, rng)


def full_doubles(rng):
    return line([repr(rng.uniform(-1000, 1000)) for _ in range(12)], rng)


FORMS = ["2e0", "+1", ".5", "5.", "-.25", "1E+2", "1e-2", "007", "-0.0", "0.1", "1.5e-7",
         "123456789012345678901234567890", "0.000000000000000000000000000001", "3e1"]


def number_forms(rng):
    return line([rng.choice(FORMS) if rng.random() < 0.5 else str(rng.randint(-2, 2))
                 for _ in range(12)], rng)


BAD = ["abc", "1,5", "1.2.3", "0x10", "inf", "nan", "1e", "e5", "-", ".", "--1", "1e5000",
       "-1e5000", "1e99999", "а", "1\x01", "\udcff", "\udcd0", "1\udce2\udc82", "½", "١"]


def bad_line(rng):
    kind = rng.randrange(4)
    if kind == 0:
        f = [str(rng.randint(-2, 2)) for _ in range(12)]
        f[rng.randrange(12)] = rng.choice(BAD)
        return line(f, rng)
    if kind == 1:
        return line([str(rng.randint(-2, 2)) for _ in range(rng.choice([0, 1, 11, 13, 24]))], rng)
    if kind == 2:
        return rng.choice([b"", b" ", b"\t", b"\r", b"\xff\xfe", "ж ".encode() * 12])
    f = [str(rng.randint(-2, 2)) for _ in range(12)]
    f[rng.randrange(12)] = "1e" + str(rng.choice([4932, 4933, -4951, -4952, 5000]))
    return line(f, rng)


def huge(rng):
    mantissa = rng.choice([str(rng.randint(1, 9)), repr(rng.randint(10, 99) / 10)])
    return rng.choice(["", "-"]) + mantissa + "e" + str(rng.randint(2000, 4932))


def overflowing(rng):
    return line([huge(rng) if rng.random() < 0.5 else str(rng.randint(-9, 9))
                 for _ in range(12)], rng)


# Quotes, backslashes, texts of 16 bytes and more, shortened ones.
ODD = ['"1"', "1\\2", '\\"', "x" * 15 + '"', "1" * 16 + "\\", "é" * 30, "9" * 39 + "x",
       "x" * 41, "\udcff" * 41, "«1»", "\u202e1"]


def not_a_number(rng):
    f = [rng.choice([str(rng.randint(-9, 9)), short_decimal(rng)]) for _ in range(12)]
    at = rng.randrange(12)
    f[at] = rng.choice([rng.choice(BAD), rng.choice(ODD), f[at] + "x", "x" + f[at]])
    return line(f, rng)


def field_count(rng):
    count = rng.choice([n for n in range(31) if n != 12])
    return line([str(rng.randint(-9, 9)) for _ in range(count)], rng)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes N seeded batch input lines of exact decimals whose exact opinion
needs exact zeros, one kind a run, for before/after runs of the batch tool
with --exact:

    scripts/exact_decimals.py KIND [N] [SEED] > lines.txt

KIND is coplanar (17-digit ends on one plane), moved (integer pairs with one
coordinate moved by 1e-15 to 5e-20), collinear (17-digit ends on a line along
an axis) or scaled (small-integer pairs times a decimal of 1 to 17 digits).
"""
import decimal
import random
import sys

decimal.getcontext().prec = 200


def digits17(rng):
    """A decimal of 17 significant digits, below 1000 in magnitude."""
    places = rng.choice([14, 14, 15, 16, 18])
    v = decimal.Decimal(rng.randint(10**16, 10**17 - 1)).scaleb(-places)
    return -v if rng.random() < 0.5 else v


def text(v):
    s = format(v.normalize(), "f")
    return "0" if s in ("-0", "0") else s


def coplanar(rng):
    c = digits17(rng)
    axis = rng.randrange(4)
    ends = []
    for _ in range(4):
        a, b = digits17(rng), digits17(rng)
        if axis == 3:  # the plane x = y
            ends += [a, a, b]
        else:
            p = [a, b]
            p.insert(axis, c)
            ends += p
    return ends


def moved(rng):
    p = [rng.randint(-9, 9) for _ in range(3)]
    u = [rng.randint(-3, 3) for _ in range(3)]
    v = [rng.randint(-3, 3) for _ in range(3)]
    a, b, c, e = (rng.randint(-2, 2) for _ in range(4))
    kind = rng.randrange(3)
    at = lambda base, k, d: [base[i] + k * d[i] for i in range(3)]
    s1 = at(p, a, u) + at(p, b, u)
    if kind == 0:
        s2 = at(p, c, v) + at(p, e, v)
    elif kind == 1:
        s2 = at(p, c, u) + at(p, e, u)
    else:
        q = [p[i] + v[i] for i in range(3)]
        s2 = at(q, c, u) + at(q, e, u)
    ends = [decimal.Decimal(x) for x in s1 + s2]
    step = rng.choice(["1e-15", "2e-16", "5e-17", "1e-18", "3e-19", "5e-20"])
    i = rng.randrange(12)
    ends[i] += decimal.Decimal(step) * rng.choice([-1, 1])
    return ends


def collinear(rng):
    axis = rng.randrange(3)
    fixed = [digits17(rng), digits17(rng)]
    ends = []
    for _ in range(4):
        p = list(fixed)
        p.insert(axis, digits17(rng))
        ends += p
    return ends


def scaled(rng):
    k = rng.randint(1, 17)
    s = decimal.Decimal(rng.randint(10 ** (k - 1), 10**k - 1)).scaleb(-rng.randint(0, k))
    p = [rng.randint(-20, 20) for _ in range(3)]
    u = [rng.randint(-4, 4) for _ in range(3)]
    v = [rng.randint(-4, 4) for _ in range(3)]
    a, b, c, e = (rng.randint(-3, 3) for _ in range(4))
    at = lambda base, m, d: [base[i] + m * d[i] for i in range(3)]
    kind = rng.randrange(3)
    s1 = at(p, a, u) + at(p, b, u)
    if kind == 0:
        s2 = at(p, c, v) + at(p, e, v)
    elif kind == 1:
        s2 = at(p, c, u) + at(p, e, u)
    else:
        q = [p[i] + v[i] for i in range(3)]
        s2 = at(q, c, u) + at(q, e, u)
    return [decimal.Decimal(x) * s for x in s1 + s2]


KINDS = {"coplanar": coplanar, "moved": moved, "collinear": collinear, "scaled": scaled}


def main():
    kind = KINDS[sys.argv[1]]
    n = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 20270104)
    out = sys.stdout
    chunk = []
    for _ in range(n):
        chunk.append(" ".join(text(x) for x in kind(rng)))
        if len(chunk) == 10000:
            out.write("\n".join(chunk) + "\n")
            chunk = []
    if chunk:
        out.write("\n".join(chunk) + "\n")


if __name__ == "__main__":
    main()

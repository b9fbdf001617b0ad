#!/usr/bin/env python3
"""The Python module's figures, each a ratio of two timings of the same run,
interleaved round by round (the fastest round of each kept):

1. intersect() with one thread on 10^6 longdouble pairs (the kernel
   benchmark's pair mix) against the kernel benchmark's loop of Intersect on
   the same pairs: the module's cost of arrays and results on top;
2. threads=0 against threads=1 on 4*10^6 pairs: the speed-up, beside the
   cores this process may use;
3. a straightforward numpy implementation in doubles of the same decision
   (written here, as a user would without the module) against intersect()
   with one thread on the same pairs;
4. intersect(exact=True) against intersect() on the batch mix
   (scripts/batch_mix.py lines, read by read_lines), the fractions not read.

Usage, from the source tree after a release build:
    PYTHONPATH=build/release/python:build/release/bench python3 bench/python_bench.py [rounds]
"""
import os
import subprocess
import sys
import time

import numpy as np

import intersect3d
import intersect3d_bench_baseline as baseline

KERNEL_SEED = 20240602  # the kernel benchmark's seed (bench/kernel_bench_main.cpp)


def best(rounds, *timed):
    """The fastest of rounds runs of each function, run in turn round by round."""
    times = [float("inf")] * len(timed)
    for _ in range(rounds):
        for i, f in enumerate(timed):
            start = time.perf_counter()
            f()
            times[i] = min(times[i], time.perf_counter() - start)
    return times


def numpy_intersect(seg1, seg2):
    """The decision in doubles over arrays: collinear, skew, crossing, else parallel.

    What a user writes without the module: the same order of tests with the
    same exact zero tests, the crossing point from the first non-zero 2x2
    pivot, the collinear overlap from the second segment's parameters along
    the first. Returns kind (0 empty, 1 point, 2 segment), case (0 collinear,
    1 skew, 2 crossing, 3 parallel), p and q.
    """
    a1, b1, a2, b2 = seg1[:, 0], seg1[:, 1], seg2[:, 0], seg2[:, 1]
    d1, d2, w = b1 - a1, b2 - a2, a2 - a1
    c = np.cross(d1, d2)
    parallel = (c == 0).all(axis=1)
    collinear = parallel & (np.cross(d1, w) == 0).all(axis=1)
    coplanar = np.einsum("ij,ij->i", w, c) == 0
    crossing = ~parallel & coplanar
    n = len(a1)
    kind = np.zeros(n, np.int8)
    case = np.full(n, 3, np.int8)
    case[~coplanar] = 1
    case[crossing] = 2
    case[collinear] = 0
    p = np.full((n, 3), np.nan)
    q = np.full((n, 3), np.nan)
    # Crossing: solve a1 + t d1 = a2 + s d2 on the first pivot that is not 0.
    with np.errstate(divide="ignore", invalid="ignore"):
        dxy = d1[:, 0] * d2[:, 1] - d1[:, 1] * d2[:, 0]
        dxz = d1[:, 0] * d2[:, 2] - d1[:, 2] * d2[:, 0]
        dyz = d1[:, 1] * d2[:, 2] - d1[:, 2] * d2[:, 1]
        i, j, det = (np.where(dxy != 0, 0, np.where(dxz != 0, 0, 1)),
                     np.where(dxy != 0, 1, 2), np.where(dxy != 0, dxy, np.where(dxz != 0, dxz, dyz)))
        rows = np.arange(n)
        wi, wj = w[rows, i], w[rows, j]
        t = (wi * d2[rows, j] - wj * d2[rows, i]) / det
        s = (wi * d1[rows, j] - wj * d1[rows, i]) / det
        on = crossing & (t >= 0) & (t <= 1) & (s >= 0) & (s <= 1)
        p[crossing] = (a1 + t[:, None] * d1)[crossing]
        kind[on] = 1
        # Collinear: the second segment's ends as parameters along the first.
        length = np.einsum("ij,ij->i", d1, d1)
        ta = np.einsum("ij,ij->i", a2 - a1, d1) / length
        tb = np.einsum("ij,ij->i", b2 - a1, d1) / length
        lo = np.maximum(np.minimum(ta, tb), 0)
        hi = np.minimum(np.maximum(ta, tb), 1)
    zero = collinear & (length == 0)
    # A zero-length first segment: a point on the second, or nothing.
    seg2_length = np.einsum("ij,ij->i", d2, d2)
    with np.errstate(divide="ignore", invalid="ignore"):
        u = np.einsum("ij,ij->i", a1 - a2, d2) / seg2_length
    point0 = zero & (((u >= 0) & (u <= 1)) | ((seg2_length == 0) & (w == 0).all(axis=1)))
    kind[point0] = 1
    p[point0] = a1[point0]
    overlap = collinear & ~zero & (lo <= hi)
    single = overlap & (lo == hi)
    double = overlap & (lo < hi)
    kind[single] = 1
    kind[double] = 2
    p[overlap] = (a1 + lo[:, None] * d1)[overlap]
    q[double] = (a1 + hi[:, None] * d1)[double]
    return kind, case, p, q


def main():
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 5
    cores = len(os.sched_getaffinity(0))
    per_cell = 125_000  # 2 families x 4 kinds x 125,000 = 10^6 pairs
    rows = baseline.pair_mix(KERNEL_SEED, per_cell)
    n = len(rows)
    seg1, seg2 = rows[:, :6].reshape(n, 2, 3), rows[:, 6:].reshape(n, 2, 3)
    print(f"{n} pairs of the kernel benchmark's mix (seed {KERNEL_SEED}), {cores} cores, "
          f"fastest of {rounds} rounds")

    kernel = [float("inf")]

    def kernel_loop():
        kernel[0] = min(kernel[0], baseline.time_intersect(rows, 1))

    def module_call():
        intersect3d.intersect(seg1, seg2)

    def module_read():
        r = intersect3d.intersect(seg1, seg2)
        r.status, r.kind, r.case, r.p, r.q, r.meeting

    _, call, read = best(rounds, kernel_loop, module_call, module_read)
    print(f"1. one thread: kernel loop {kernel[0] / n * 1e9:.1f} ns/pair, intersect() "
          f"{call / n * 1e9:.1f} ns/pair: ratio {call / kernel[0]:.3f} (goal <= 1.25); "
          f"with status, kind, case, p, q, meeting read {read / n * 1e9:.1f} ns/pair: "
          f"ratio {read / kernel[0]:.3f}")

    many1, many2 = np.concatenate([seg1] * 4), np.concatenate([seg2] * 4)
    one, every = best(rounds, lambda: intersect3d.intersect(many1, many2, threads=1),
                      lambda: intersect3d.intersect(many1, many2, threads=0))
    print(f"2. {len(many1)} pairs: threads=1 {one:.3f} s, threads=0 {every:.3f} s: speed-up "
          f"{one / every:.2f} on {cores} cores = {one / every / cores:.2f} x the cores "
          "(goal >= 0.66)")

    d1, d2 = seg1.astype(np.float64), seg2.astype(np.float64)
    kind, case, _, _ = numpy_intersect(d1, d2)
    r = intersect3d.intersect(seg1, seg2)
    same = np.mean(np.array(["empty", "point", "segment"])[kind] == r.kind)
    numpy_time, module_time = best(rounds, lambda: numpy_intersect(d1, d2),
                                   lambda: intersect3d.intersect(seg1, seg2))
    print(f"3. numpy in doubles {numpy_time / n * 1e9:.1f} ns/pair, intersect() "
          f"{module_time / n * 1e9:.1f} ns/pair: {numpy_time / module_time:.2f} x faster "
          f"(goal >= 5); the doubles agree on the kind of {same:.1%} of the pairs")

    here = os.path.dirname(os.path.abspath(__file__))
    mix = subprocess.run([sys.executable, os.path.join(here, "..", "scripts", "batch_mix.py"),
                          "1000000"], stdout=subprocess.PIPE, check=True).stdout
    t1, t2, _, _ = intersect3d.read_lines(mix.splitlines())
    plain, exact = best(rounds, lambda: intersect3d.intersect(t1, t2),
                        lambda: intersect3d.intersect(t1, t2, exact=True))
    print(f"4. batch mix, {len(t1)} lines as texts: plain {plain / len(t1) * 1e9:.0f} ns/line, "
          f"exact=True {exact / len(t1) * 1e9:.0f} ns/line: ratio {exact / plain:.3f} "
          "(goal <= 1.5)")


if __name__ == "__main__":
    main()

"""What the module's tests share: the batch tool, its json rows, the mix of lines."""
import json
import os
import subprocess
import sys
import warnings
from fractions import Fraction

import numpy as np
import pytest

# Exact coordinates have thousands of digits.
sys.set_int_max_str_digits(0)

BATCH = os.environ["INTERSECT3D_BATCH"]
SOURCE = os.environ["INTERSECT3D_SOURCE"]
SCRATCH = os.environ["INTERSECT3D_SCRATCH"]


def batch_rows(text, *options):
    """The batch tool's json rows for the lines of text (bytes), numbers as texts."""
    done = subprocess.run([BATCH, "--format=json", "-j", "2", *options], input=text,
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=False,
                          env={**os.environ, "LC_ALL": "C"})
    assert done.returncode in (0, 1), done.returncode
    return [json.loads(row, parse_float=str, parse_int=str) for row in done.stdout.splitlines()]


def longdouble(text):
    """The 80-bit value of a json number's text, which reads back to the bits written."""
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        return np.longdouble(text)


def bits(values):
    """Each longdouble's 80 bits as bytes, NaN as None, in C order."""
    flat = np.ascontiguousarray(values, dtype=np.longdouble).reshape(-1)
    raw = flat.view(np.uint8).reshape(-1, flat.dtype.itemsize)[:, :10]
    return [None if np.isnan(v) else bytes(b) for v, b in zip(flat, raw)]


_NAN = np.longdouble("nan")


def point_values(row, key):
    """A json row's point under key as three longdouble values, or three NaN."""
    if row is None or key not in row:
        return [_NAN] * 3
    return [longdouble(t) for t in row[key]]


def fractions(row, key):
    if row is None or key not in row:
        return [None] * 3
    return [Fraction(t) for t in row[key]]


@pytest.fixture(scope="session")
def mix_lines():
    """10^5 lines of scripts/batch_mix.py (every family, bad lines too), as bytes."""
    os.makedirs(SCRATCH, exist_ok=True)
    path = os.path.join(SCRATCH, "mix.txt")
    if not os.path.exists(path):
        # Tests that run at once each write their own and the last one stays.
        part = f"{path}.{os.getpid()}"
        with open(part, "wb") as out:
            subprocess.run([sys.executable, os.path.join(SOURCE, "scripts", "batch_mix.py"),
                            "100000"], stdout=out, check=True)
        os.replace(part, path)
    with open(path, "rb") as f:
        return f.read()

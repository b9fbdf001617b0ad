"""Where two 3D line segments meet, over whole numpy arrays.

The answers are those of the batch tool ``intersect3d-batch`` for the same
twelve numbers, element for element: the same kind, case, status and
message, and every coordinate to the last bit of the x87 80-bit value the
kernel computes in, which is numpy's ``longdouble`` on x86-64 Linux.

A pair of segments is an array of shape ``(..., 2, 3)`` for each segment:
its start and end, each ``x, y, z``. The two arrays broadcast against each
other as numpy arrays do; each result attribute has the broadcast shape
(and a last axis of 3 for points).

Numbers come in as

- ``longdouble`` values, used as they are;
- other floats and integers, converted to ``longdouble`` exactly (every
  ``float16`` ... ``float64`` and every 64-bit integer is one);
- ``str`` or ``bytes`` texts, read as the batch tool reads a field, with
  ``.`` as the decimal separator whatever the locale: ``"0.1"``, ``"-0"``,
  ``"1e-4000"``; a text that is not a number is an error of that element,
  with the batch tool's message.

Functions:

- ``intersect(seg1, seg2, *, exact=False, threads=1, errors="mask")``
- ``distance(seg1, seg2, *, exact=False, threads=1, errors="mask")``
- ``read_lines(lines)``: batch input lines to ``(seg1, seg2, status, message)``

The work runs in C++ with the GIL released; ``threads=N`` splits the
elements over N threads (0: one per core this process may use), and the
results never depend on it.

With ``errors="mask"`` (the default) an element that fails has status
``"error"`` and its message; with ``errors="raise"`` the call raises at
the first such element (in C order): ``FaultError`` (an
``ArithmeticError``) for an arithmetic fault, ``NumberTextError`` (a
``ValueError``) for a text that is not a number.

Example::

    >>> import numpy as np, intersect3d
    >>> r = intersect3d.intersect([[0, 0, 0], [2, 0, 0]], [[1, -1, 0], [1, 1, 0]])
    >>> r.kind, r.case, r.p
    (array('point', dtype='<U7'), array('crossing', dtype='<U9'), array([1., 0., 0.], dtype=float128))
"""
# Over 500 lines because every attribute carries its own docstring, which
# help(intersect3d) shows.

import fractions as _fractions

import numpy as _np

from . import _core

__all__ = [
    "intersect",
    "distance",
    "read_lines",
    "Intersection",
    "Distance",
    "FaultError",
    "NumberTextError",
    "records_dtype",
]


class FaultError(ArithmeticError):
    """An arithmetic fault (overflow) of an element, with the program's message.

    ``message`` is the message; ``index`` the element's index in the
    broadcast shape (a tuple).
    """

    def __init__(self, message, index):
        super().__init__(message)
        self.message = message
        self.index = index


class NumberTextError(ValueError):
    """A coordinate that is not a number, with the program's message.

    ``message`` is the message, which names the field as the batch tool
    does; ``index`` the element's index in the broadcast shape (a tuple).
    """

    def __init__(self, message, index):
        super().__init__(message)
        self.message = message
        self.index = index


_KINDS = _np.array(["", "empty", "point", "segment"])
_CASES = _np.array(["", "collinear", "skew", "crossing", "parallel"])
_STATUSES = _np.array(["ok", "error", "error"])
_CODES = _np.array(_core.error_codes)
_VERDICTS = _np.array(["", "agrees", "differs", "unchecked"])


def _segments(seg, name):
    a = _np.asarray(seg)
    if a.ndim < 2 or a.shape[-2:] != (2, 3):
        raise ValueError(f"{name}: an array of shape (..., 2, 3) is wanted, not {a.shape}")
    kind = a.dtype.kind
    if kind in "US":
        return a, True
    if kind in "iu" or (kind == "f" and a.dtype.itemsize <= _np.dtype(_np.longdouble).itemsize):
        return a, False
    raise TypeError(
        f"{name}: numbers of dtype {a.dtype} cannot be taken exactly; give longdouble, "
        "another float or integer dtype, or str or bytes texts")


def _as_texts(a):
    if a.dtype.kind == "S":
        return a
    if a.dtype.kind == "U":
        return _np.char.encode(a, "utf-8")
    values = a.astype(_np.longdouble)
    texts = _core.exact_texts(values)
    return _np.array(texts, dtype=bytes).reshape(a.shape) if texts else a.astype("S1")


def _prepare(seg1, seg2):
    """The two arrays as (n, 6) columns of one kind, and the broadcast shape."""
    a, text1 = _segments(seg1, "seg1")
    b, text2 = _segments(seg2, "seg2")
    shape = _np.broadcast_shapes(a.shape[:-2], b.shape[:-2])
    if text1 or text2:
        a, b = _as_texts(a), _as_texts(b)
    else:
        a, b = a.astype(_np.longdouble, copy=False), b.astype(_np.longdouble, copy=False)
    a = _np.broadcast_to(a, shape + (2, 3)).reshape(-1, 6)
    b = _np.broadcast_to(b, shape + (2, 3)).reshape(-1, 6)
    return a, b, shape


def _threads(threads):
    threads = int(threads)
    if threads < 0:
        raise ValueError("threads: 0 (one per core) or more")
    # The work takes at most a thousand or so in any case.
    return min(threads, 1 << 20)


def _filled(n, indexed, shape, tail=()):
    """An object array of None with the (index, text) pairs put in."""
    out = _np.full(n * (3 if tail else 1), None, dtype=object)
    for i, text in indexed:
        out[i] = text
    return out.reshape(shape + tail)


def _raise_first(status, messages, shape):
    if not messages:
        return
    i, message = messages[0]
    index = _np.unravel_index(i, shape) if shape else ()
    index = tuple(int(k) for k in index)
    if status[i] == 2:
        raise FaultError(message, index)
    raise NumberTextError(message, index)


def _fractions_of(n, indexed, shape, tail=()):
    """An object array of None with a Fraction put in for each (index, num, den)."""
    out = _np.full(n * (3 if tail else 1), None, dtype=object)
    for i, num, den in indexed:
        out[i] = _fractions.Fraction(num, den)
    return out.reshape(shape + tail)


def _cached(make):
    """A read-only property made on its first read and kept (shown by help as data)."""
    name = "_made_" + make.__name__

    def get(self):
        try:
            return self.__dict__[name]
        except KeyError:
            value = self.__dict__[name] = make(self)
            return value

    return property(get, doc=make.__doc__)


class _Answers:
    """What intersect and distance share: the columns and how they are shaped."""

    def __init__(self, columns, shape, inputs, threads, distance):
        """Made by intersect and distance from the columns of the answers."""
        self._columns = columns
        self._shape = shape
        self._inputs = inputs
        self._threads = threads
        self._distance = distance
        self._n = int(_np.prod(shape, dtype=_np.int64)) if shape else 1

    def _codes(self, key, names):
        return names[self._columns[key]].reshape(self._shape)

    def _points(self, key):
        return self._columns[key].reshape(self._shape + (3,))

    def _values(self, key):
        return self._columns[key].reshape(self._shape)

    def _exact_column(self, key):
        if "verdict" not in self._columns:
            raise AttributeError(f"{key}: ask with exact=True")

    @_cached
    def _rationals(self):
        a, b = self._inputs
        return _core.answer(a, b, True, self._distance, True, self._threads)

    def _fractions(self, key):
        return _fractions_of(self._n, self._rationals[key], self._shape, (3,))

    def as_records(self):
        """Every attribute but the fractions as one structured array (``records_dtype``).

        One array to hand on, pickle or concatenate: what a Dask task
        returns (see docs/python.md).
        """
        return _as_records(self)

    @_cached
    def status(self):
        """``"ok"`` or ``"error"`` for each element (str array)."""
        return self._codes("status", _STATUSES)

    @_cached
    def message(self):
        """``None``, or the program's message for an element with an error (object array).

        The message is the batch tool's for the same line: the field's and why
        for a text that is not a number, the fault's for an arithmetic fault.
        """
        return _filled(self._n, self._columns["messages"], self._shape)

    @_cached
    def code(self):
        """The error's code as the batch tool's json and tsv rows name it; ``""`` where none.

        ``"not_a_number"``, ``"empty_field"``, ``"out_of_range"`` for a
        coordinate not read; ``"overflow"`` (``"zero_divide"``,
        ``"invalid_operation"``) for an arithmetic fault (str array).
        """
        return self._codes("code", _CODES)

    @_cached
    def field(self):
        """The coordinate at fault, 1 to 12 in the batch line's order; 0 where none (uint8)."""
        return self._values("field")

    @_cached
    def exact(self):
        """With ``exact=True``: ``"agrees"``, ``"differs"`` or ``"unchecked"``, ``""`` for an error.

        Whether the exact answer for the numbers as given (texts as typed,
        values exactly) prints as the 80-bit one does (the same kind, each
        coordinate's 15 digits; with distance, the distance and the closest
        points too). ``"unchecked"`` for an element beyond the exact bound,
        which ``exact_reason`` names.
        """
        self._exact_column("exact")
        return self._codes("verdict", _VERDICTS)

    @_cached
    def exact_reason(self):
        """With ``exact=True``: ``None``, or why the exact answer was not made (object array)."""
        self._exact_column("exact_reason")
        return _filled(self._n, self._columns["reasons"], self._shape)


class Intersection(_Answers):
    """What ``intersect`` gives: numpy arrays of the broadcast shape.

    Each attribute is made when first read. Points are ``longdouble`` arrays
    with a last axis of 3 (x, y, z), NaN where the element names no such
    point (and for an error).
    """

    @_cached
    def kind(self):
        """``"empty"``, ``"point"`` or ``"segment"``; ``""`` for an error (str array)."""
        return self._codes("kind", _KINDS)

    @_cached
    def case(self):
        """The case that decided it: ``"collinear"``, ``"skew"``, ``"crossing"``, ``"parallel"``.

        ``""`` for an error (str array).
        """
        return self._codes("case", _CASES)

    def _meets_outside(self):
        # Kind empty, case crossing: the column p holds the meeting point.
        c = self._columns
        return ((c["kind"] == 1) & (c["case"] == 3)).reshape(self._shape + (1,))

    @_cached
    def p(self):
        """The common point, or the common segment's first end (longdouble, ``(..., 3)``)."""
        return _np.where(self._meets_outside(), _np.longdouble("nan"), self._points("p"))

    @_cached
    def q(self):
        """The common segment's second end (longdouble, ``(..., 3)``); NaN unless a segment."""
        return self._points("q")

    @_cached
    def meeting(self):
        """Where the lines meet outside a segment (longdouble, ``(..., 3)``).

        Set for kind ``"empty"`` and case ``"crossing"``; NaN elsewhere.
        """
        return _np.where(self._meets_outside(), self._points("p"), _np.longdouble("nan"))

    @_cached
    def exact_kind(self):
        """With ``exact=True``: the exact answer's kind; ``""`` where unchecked or an error."""
        self._exact_column("exact_kind")
        return self._codes("exact_kind", _KINDS)

    @_cached
    def exact_case(self):
        """With ``exact=True``: the exact answer's case; ``""`` where unchecked or an error."""
        self._exact_column("exact_case")
        return self._codes("exact_case", _CASES)

    @_cached
    def exact_p(self):
        """With ``exact=True``: the exact ``p`` as ``fractions.Fraction`` (object, ``(..., 3)``).

        ``None`` where the exact answer names no such point or was not made.
        Made when first read: the exact decision is asked again for its
        rationals, which takes longer than its verdict.
        """
        self._exact_column("exact_p")
        return self._fractions("exact_p")

    @_cached
    def exact_q(self):
        """With ``exact=True``: the exact ``q`` as ``fractions.Fraction``; as ``exact_p``."""
        self._exact_column("exact_q")
        return self._fractions("exact_q")

    @_cached
    def exact_meeting(self):
        """With ``exact=True``: the exact ``meeting`` as ``fractions.Fraction``; as ``exact_p``."""
        self._exact_column("exact_meeting")
        return self._fractions("exact_meeting")


class Distance(_Answers):
    """What ``distance`` gives: numpy arrays of the broadcast shape.

    The batch tool's ``--distance``: the segments' own distance and closest
    points, within the distance's stated bound also where the intersection's
    answer says they meet. ``longdouble`` values, NaN for an error.
    """

    @_cached
    def distance(self):
        """How far apart the segments are (longdouble)."""
        return self._values("distance")

    @_cached
    def p(self):
        """The closest point on the first segment (longdouble, ``(..., 3)``)."""
        return self._points("distance_p")

    @_cached
    def q(self):
        """The closest point on the second segment (longdouble, ``(..., 3)``)."""
        return self._points("distance_q")

    @_cached
    def t(self):
        """p's parameter along the first segment, in [0, 1]: ``p = a1 + t*(b1 - a1)``."""
        return self._values("t")

    @_cached
    def s(self):
        """q's parameter along the second segment, in [0, 1]: ``q = a2 + s*(b2 - a2)``."""
        return self._values("s")

    @_cached
    def exact_distance(self):
        """With ``exact=True``: the exact distance as the batch tool prints it (object array).

        Correctly rounded to 15 significant digits (``"1.4142135623731"``);
        ``None`` where unchecked or an error.
        """
        self._exact_column("exact_distance")
        return _filled(self._n, self._columns["exact_distances"], self._shape)

    @_cached
    def exact_distance_squared(self):
        """With ``exact=True``: the exact squared distance as ``fractions.Fraction``.

        ``None`` where unchecked or an error. Made when first read, from the
        integers the call kept.
        """
        self._exact_column("exact_distance_squared")
        return _fractions_of(self._n, self._columns["exact_squares"], self._shape)


_POINT = (_np.longdouble, (3,))
_RECORDS = {
    False: [("status", "<U5"), ("message", object), ("code", "<U17"), ("field", _np.uint8),
            ("kind", "<U7"), ("case", "<U9"),
            ("p",) + _POINT, ("q",) + _POINT, ("meeting",) + _POINT],
    True: [("status", "<U5"), ("message", object), ("code", "<U17"), ("field", _np.uint8),
           ("distance", _np.longdouble),
           ("p",) + _POINT, ("q",) + _POINT, ("t", _np.longdouble), ("s", _np.longdouble)],
}
_EXACT_RECORDS = {
    False: [("exact", "<U9"), ("exact_reason", object), ("exact_kind", "<U7"),
            ("exact_case", "<U9")],
    True: [("exact", "<U9"), ("exact_reason", object), ("exact_distance", object)],
}


def records_dtype(distance=False, exact=False):
    """The structured dtype of ``as_records()``: of ``intersect`` or, with distance, of ``distance``.

    A field for each attribute but the fractions, in the order the
    attributes are listed; with exact, the exact fields too. For
    ``dask.array.map_blocks(..., dtype=records_dtype())``.
    """
    return _np.dtype(_RECORDS[bool(distance)] + (_EXACT_RECORDS[bool(distance)] if exact else []))


def _as_records(answers):
    dtype = records_dtype(answers._distance, "verdict" in answers._columns)
    out = _np.empty(answers._shape, dtype)
    for name in dtype.names:
        out[name] = getattr(answers, name)
    return out


def _run(seg1, seg2, exact, threads, errors, distance, result):
    if errors not in ("mask", "raise"):
        raise ValueError('errors: "mask" or "raise"')
    threads = _threads(threads)
    a, b, shape = _prepare(seg1, seg2)
    columns = _core.answer(a, b, bool(exact), distance, False, threads)
    if errors == "raise":
        _raise_first(columns["status"], columns["messages"], shape)
    # The inputs are kept only where the fractions may still be asked of them.
    return result(columns, shape, (a, b) if exact and not distance else None, threads, distance)


def intersect(seg1, seg2, *, exact=False, threads=1, errors="mask"):
    """Where the segments meet, element by element, as ``intersect3d-batch`` answers.

    seg1, seg2: array-likes of shape ``(..., 2, 3)`` (start and end, x y z)
    that broadcast together: ``longdouble`` as is, other floats and integers
    converted exactly, ``str`` or ``bytes`` texts read with ``.`` as the
    separator.

    exact: also the exact answer for the numbers as given (texts as
    typed, values exactly): ``exact``, ``exact_reason``, ``exact_kind``,
    ``exact_case``, and ``exact_p``, ``exact_q``, ``exact_meeting`` as
    fractions, made only when read.

    threads: how many threads share the elements; 0 for one per core.

    errors: ``"mask"`` gives a failed element status ``"error"`` and its
    message; ``"raise"`` raises ``FaultError`` or ``NumberTextError`` at
    the first.

    Returns an ``Intersection`` whose attributes are numpy arrays of the
    broadcast shape: ``status``, ``message``, ``kind``, ``case``, ``p``,
    ``q``, ``meeting``.
    """
    return _run(seg1, seg2, exact, threads, errors, False, Intersection)


def distance(seg1, seg2, *, exact=False, threads=1, errors="mask"):
    """How far apart the segments are, element by element, as ``intersect3d-batch --distance``.

    Arguments as for ``intersect``. Returns a ``Distance`` whose attributes
    are numpy arrays of the broadcast shape: ``distance``, ``p``, ``q``,
    ``t``, ``s``, ``status``, ``message``; with ``exact=True`` also
    ``exact``, ``exact_reason``, ``exact_distance`` (text) and
    ``exact_distance_squared`` (fractions, made only when read). An
    element whose intersection or distance faults is an error.
    """
    return _run(seg1, seg2, exact, threads, errors, True, Distance)


def read_lines(lines):
    """Batch input lines to ``(seg1, seg2, status, message)``, as the batch tool reads them.

    lines: an iterable of ``str`` or ``bytes``, each one line of twelve
    numbers parted by runs of spaces and tabs (a newline at its end is
    dropped, and a carriage return before it counts as a blank; a byte-order mark before the first line is skipped). Returns
    ``seg1`` and ``seg2``, bytes arrays of shape ``(n, 2, 3)`` holding the
    texts as they are (so ``intersect(seg1, seg2, exact=True)`` reads them
    as the batch tool does), and ``status`` (``"ok"``/``"error"``) and
    ``message`` (``None``, or the batch tool's message for a line without
    twelve fields, whose texts are then empty).
    """
    rows = []
    statuses = []
    messages = []
    for number, line in enumerate(lines):
        if isinstance(line, str):
            line = line.encode("utf-8", "surrogateescape")
        line = bytes(line)
        if number == 0 and line.startswith(b"\xef\xbb\xbf"):
            line = line[3:]
        if line.endswith(b"\n"):
            line = line[:-1]
        count, fields = _core.split_line(line)
        if count == 12:
            rows.append(fields)
            statuses.append("ok")
            messages.append(None)
        else:
            rows.append([b""] * 12)
            statuses.append("error")
            messages.append(_core.field_count_message(count))
    texts = _np.array(rows, dtype=bytes).reshape(-1, 2, 2, 3) if rows else _np.zeros((0, 2, 2, 3), "S1")
    status = _np.array(statuses, dtype="<U5")
    message = _np.array(messages + [None], dtype=object)[:-1]
    return texts[:, 0], texts[:, 1], status, message

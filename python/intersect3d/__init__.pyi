"""Where two 3D line segments meet, over whole numpy arrays: intersect3d-batch's answers."""

from typing import Iterable, Literal, Tuple, Union

import numpy as np
import numpy.typing as npt

_Errors = Literal["mask", "raise"]
_Line = Union[str, bytes]

class FaultError(ArithmeticError):
    """An arithmetic fault (overflow) of an element, with the program's message."""

    message: str
    index: Tuple[int, ...]
    def __init__(self, message: str, index: Tuple[int, ...]) -> None: ...

class NumberTextError(ValueError):
    """A coordinate that is not a number, with the program's message."""

    message: str
    index: Tuple[int, ...]
    def __init__(self, message: str, index: Tuple[int, ...]) -> None: ...

class _Answers:
    def as_records(self) -> np.ndarray:
        """Every attribute but the fractions as one structured array (records_dtype)."""
    @property
    def status(self) -> np.ndarray:
        """"ok" or "error" for each element (str array)."""
    @property
    def message(self) -> np.ndarray:
        """None, or the program's message for an element with an error (object array)."""
    @property
    def code(self) -> np.ndarray:
        """The error's code as the batch tool's rows name it; "" where none (str array)."""
    @property
    def field(self) -> np.ndarray:
        """The coordinate at fault, 1 to 12; 0 where none (uint8 array)."""
    @property
    def exact(self) -> np.ndarray:
        """With exact=True: "agrees", "differs" or "unchecked"; "" for an error."""
    @property
    def exact_reason(self) -> np.ndarray:
        """With exact=True: None, or why the exact answer was not made (object array)."""

class Intersection(_Answers):
    """What intersect gives: numpy arrays of the broadcast shape."""

    @property
    def kind(self) -> np.ndarray:
        """"empty", "point" or "segment"; "" for an error (str array)."""
    @property
    def case(self) -> np.ndarray:
        """"collinear", "skew", "crossing" or "parallel"; "" for an error (str array)."""
    @property
    def p(self) -> np.ndarray:
        """The common point, or the common segment's first end (longdouble, (..., 3))."""
    @property
    def q(self) -> np.ndarray:
        """The common segment's second end (longdouble, (..., 3)); NaN unless a segment."""
    @property
    def meeting(self) -> np.ndarray:
        """Where the lines meet outside a segment (longdouble, (..., 3)); NaN elsewhere."""
    @property
    def exact_kind(self) -> np.ndarray:
        """With exact=True: the exact answer's kind; "" where unchecked or an error."""
    @property
    def exact_case(self) -> np.ndarray:
        """With exact=True: the exact answer's case; "" where unchecked or an error."""
    @property
    def exact_p(self) -> np.ndarray:
        """With exact=True: the exact p as fractions.Fraction (object, (..., 3)), made when read."""
    @property
    def exact_q(self) -> np.ndarray:
        """With exact=True: the exact q as fractions.Fraction (object, (..., 3)), made when read."""
    @property
    def exact_meeting(self) -> np.ndarray:
        """With exact=True: the exact meeting point as fractions.Fraction, made when read."""

class Distance(_Answers):
    """What distance gives: numpy arrays of the broadcast shape."""

    @property
    def distance(self) -> np.ndarray:
        """How far apart the segments are (longdouble)."""
    @property
    def p(self) -> np.ndarray:
        """The closest point on the first segment (longdouble, (..., 3))."""
    @property
    def q(self) -> np.ndarray:
        """The closest point on the second segment (longdouble, (..., 3))."""
    @property
    def t(self) -> np.ndarray:
        """p's parameter along the first segment, in [0, 1]."""
    @property
    def s(self) -> np.ndarray:
        """q's parameter along the second segment, in [0, 1]."""
    @property
    def exact_distance(self) -> np.ndarray:
        """With exact=True: the exact distance as the batch tool prints it (object array)."""
    @property
    def exact_distance_squared(self) -> np.ndarray:
        """With exact=True: the exact squared distance as fractions.Fraction (object array)."""

def intersect(
    seg1: npt.ArrayLike,
    seg2: npt.ArrayLike,
    *,
    exact: bool = False,
    threads: int = 1,
    errors: _Errors = "mask",
) -> Intersection:
    """Where the segments meet, element by element, as intersect3d-batch answers."""

def distance(
    seg1: npt.ArrayLike,
    seg2: npt.ArrayLike,
    *,
    exact: bool = False,
    threads: int = 1,
    errors: _Errors = "mask",
) -> Distance:
    """How far apart the segments are, element by element, as intersect3d-batch --distance."""

def read_lines(
    lines: Iterable[_Line],
) -> Tuple[np.ndarray, np.ndarray, np.ndarray, np.ndarray]:
    """Batch input lines to (seg1, seg2, status, message), as the batch tool reads them."""

def records_dtype(distance: bool = False, exact: bool = False) -> np.dtype:
    """The structured dtype of as_records()."""

"""The docs/python.md recipes over a distributed.LocalCluster of two worker
processes: 10^5 lines in chunks, by dask.array and by dask.bag, gathered and
compared element for element with one plain call."""
import os

import numpy as np
import pytest

import intersect3d
from conftest import SCRATCH, bits

dask = pytest.importorskip("dask")
distributed = pytest.importorskip("distributed")
import dask.array as da  # noqa: E402
import dask.bag as db  # noqa: E402


def block(a, b):
    return intersect3d.intersect(a, b).as_records()


def lines_block(lines):
    seg1, seg2, status, message = intersect3d.read_lines(lines)
    records = intersect3d.intersect(seg1, seg2).as_records()
    bad = status == "error"
    records["status"][bad], records["message"][bad] = "error", message[bad]
    return [records]


def same(got, want):
    assert got.dtype == want.dtype and got.shape == want.shape
    for name in ("status", "message", "kind", "case"):
        assert list(got[name]) == list(want[name]), name
    for name in ("p", "q", "meeting"):
        assert bits(got[name]) == bits(want[name]), name


@pytest.fixture(scope="module")
def client():
    # The workers' scratch files in the build tree, not in /tmp.
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  dashboard_address=None, local_directory=SCRATCH) as cluster:
        with distributed.Client(cluster) as c:
            yield c


def test_arrays_and_files_over_two_workers(client, mix_lines):
    seg1, seg2, status, message = intersect3d.read_lines(mix_lines.splitlines())
    assert len(status) == 100000
    plain = intersect3d.intersect(seg1, seg2).as_records()
    plain["status"][status == "error"] = "error"
    plain["message"][status == "error"] = message[status == "error"]

    arrays = da.map_blocks(block, da.from_array(seg1, chunks=(7000, 2, 3)),
                           da.from_array(seg2, chunks=(7000, 2, 3)), drop_axis=[1, 2],
                           dtype=intersect3d.records_dtype())
    path = os.path.join(SCRATCH, "mix.txt")
    parts = db.read_text(path, blocksize=400_000, errors="surrogateescape")
    assert arrays.npartitions > 10 and parts.npartitions > 10
    with distributed.get_task_stream(client) as tasks:
        same(arrays.compute(), intersect3d.intersect(seg1, seg2).as_records())
        same(np.concatenate(parts.map_partitions(lines_block).compute()), plain)
    # Both workers answered chunks.
    assert len({task["worker"] for task in tasks.data}) == 2

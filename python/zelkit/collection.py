"""The checks of a whole collection of claims files, one JSON line each, on
one machine or on a Dask cluster, one task per group of files.

    python3 -m zelkit.collection DIR... > checks.jsonl                  # 2 local workers
    python3 -m zelkit.collection --workers 8 DIR... > checks.jsonl
    python3 -m zelkit.collection --scheduler tcp://host:8786 DIR... > checks.jsonl

The lines are those of `zelkit-tree --format jsonl` for the same files, in
the same order: each file's report naming it ("input"), or {"input": …,
"error": …} for a file that could not be checked; the run goes on past it.
A folder gives its claims documents at any depth (.txt, .docx, .html, .htm,
.xml), sorted by path. Zip archives of publications are the tool's to read.
Every worker needs the module installed (pip install . from the repository).
"""

import argparse
import os
import sys

from . import _filed_text, _zelkit

# What the collection takes from a folder, in any case; a file named on its
# own is taken whatever its name.
SUFFIXES = (".txt", ".docx", ".html", ".htm", ".xml")


def documents(roots):
    """The files under roots, in the order of the tool's collection."""
    found = []
    for root in roots:
        if not os.path.isdir(root):
            found.append(root)
            continue
        under = []
        for folder, _, names in os.walk(root):
            for name in names:
                path = os.path.join(folder, name)
                if name.lower().endswith(SUFFIXES) and os.path.isfile(path):
                    under.append(path)
        found.extend(sorted(under, key=os.fsencode))
    return found


def check_document(path, filed=None):
    """The file's line (with its line break), as the tool writes it; filed as
    check_claims takes it."""
    return _zelkit.check_document_json(path, filed=_filed_text(filed)).decode()


def check_documents(paths):
    """The lines of the files at paths: one task's work."""
    return [check_document(path) for path in paths]


# Files per task. A task costs the scheduler more than the check of a claims
# section of ordinary size: a task of one file would spend the cluster's
# time on scheduling. Even a large section is checked quickly, so a task of
# many files stays short.
FILES_PER_TASK = 100


def check_collection(paths, client, out, files_per_task=FILES_PER_TASK, tasks_in_flight=64):
    """Writes the line of each of paths to out, in their order, checked by
    the workers of client (a dask.distributed Client). At most
    tasks_in_flight tasks are submitted ahead of the one written, so the
    lines held wait for a bounded number of tasks whatever the collection."""
    groups = [paths[start:start + files_per_task] for start in range(0, len(paths), files_per_task)]
    pending = []
    for group in groups:
        pending.append(client.submit(check_documents, group, pure=False))
        if len(pending) >= tasks_in_flight:
            _write(pending.pop(0).result(), out)
    for future in pending:
        _write(future.result(), out)


def _write(lines, out):
    for line in lines:
        out.write(line)


def main(argv=None):
    parser = argparse.ArgumentParser(prog="python3 -m zelkit.collection", description=__doc__.split("\n\n")[0])
    parser.add_argument("paths", nargs="+", metavar="PATH", help="claims files, or folders of them")
    where = parser.add_mutually_exclusive_group()
    where.add_argument("--scheduler", metavar="ADDRESS", help="a running Dask scheduler")
    where.add_argument("--workers", type=int, default=2, help="local worker processes (default 2)")
    parser.add_argument("--files-per-task", type=int, default=FILES_PER_TASK, metavar="N",
                        help=f"files checked by one task (default {FILES_PER_TASK})")
    options = parser.parse_args(argv)

    from dask.distributed import Client, LocalCluster  # only a collection needs Dask

    paths = documents(options.paths)
    if options.scheduler:
        client = Client(options.scheduler)
    else:
        client = Client(LocalCluster(n_workers=options.workers, threads_per_worker=1, dashboard_address=None))
    with client:
        check_collection(paths, client, sys.stdout, options.files_per_task)
    return 0


if __name__ == "__main__":
    sys.exit(main())

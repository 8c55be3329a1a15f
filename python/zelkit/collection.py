"""The checks of a whole collection of claims files on a Dask cluster, as
`zelkit-tree --format jsonl` gives them on one machine: the same lines, the
same summary on standard error, the same exit status.

    python3 -m zelkit.collection DIR... > checks.jsonl              # 2 local workers, lines in order
    python3 -m zelkit.collection --output results/ DIR...           # each part its own file
    python3 -m zelkit.collection --scheduler tcp://host:8786 --output file:///shared/results DIR...

Where the documents are read. With --inputs read, every worker opens the
documents itself: a path on a file system every worker mounts, or a URL that
fsspec opens (file://, or a remote store whose fsspec backend the site
installs). With --inputs ship, the client reads them and ships their
bytes with the tasks, for documents only the client can read. --inputs auto
(the default) asks every worker whether it can open the collection's first
and last documents, and ships where one cannot. The manifest, and what
check_collection returns, says which it was ("read" or "shipped"). A
document that cannot be opened where it is read is a line {"input": …,
"error": …}, counted in the summary under 読めなかった理由 "file", and the
run's status is 2, as the tool's is.

Where the results go. With --output DIR (a path every worker can write, or
an fsspec URL), each part of the collection writes its lines to
DIR/NNNNN.jsonl itself, and the client writes DIR/manifest.json: the parts in
order, with their counts. Only counts travel back to the client, so the run
scales with the workers. With --output FILE.jsonl, or none (standard
output), the lines come back to the client and are written in the tool's
order: for runs small enough that one process writes every line. --table
also writes the flat per-claim table (CSV, one row per claim, for pandas):
DIR/NNNNN.csv beside each part, or FILE.csv beside FILE.jsonl.

A folder gives its claims documents at any depth (.txt, .docx, .html, .htm,
.xml) and its zip archives of them (each document named ARCHIVE:ENTRY),
sorted by path. Exit status: 3 with --check when a finding is an error, 2
when a document could not be read, 1 when one is over the size limit, as
the tool's.
"""

import argparse
import csv
import json
import math
import os
import sys
from dataclasses import dataclass, field

from . import _filed_text, _zelkit

# What the collection takes from a folder, in any case; a file named on its
# own is taken whatever its name.
SUFFIXES = (".txt", ".docx", ".html", ".htm", ".xml", ".zip")

# The tool's exit statuses.
EXIT_OK = 0
EXIT_TOO_LARGE = 1
EXIT_UNREADABLE = 2
EXIT_ERROR_FINDINGS = 3

# Files per task, at most. A task costs the scheduler many times the check of
# a claims section of ordinary size: a task of a few files would spend the
# cluster's time on scheduling, and every task is a part with its own file.
# Fewer files are taken where the collection would otherwise not give every
# worker several tasks to balance (bench/collection_scaling.py measures it).
FILES_PER_TASK = 1000

# The per-claim table: the report's own fields, and the codes of the claim's
# findings joined by spaces.
TABLE_COLUMNS = ("input", "number", "kind", "cites", "alternative", "multiple_dependent", "multi_multi",
                 "cites_multi_multi", "category_change", "findings")


def _is_url(name):
    return "://" in name


def _local_path(name):
    """The path of a local name (a path, or a file:// URL); None for another URL."""
    if not _is_url(name):
        return name
    if name.startswith("file://"):
        return name[len("file://"):]
    return None


def _walk(folder, found):
    """Appends the documents under folder, at any depth. A directory entry
    tells its own type, so a file costs no look-up of its own."""
    try:
        entries = list(os.scandir(folder))
    except OSError:
        return  # a folder that cannot be read is passed over, as the tool passes it
    for entry in entries:
        try:
            if entry.is_dir(follow_symlinks=False):
                _walk(entry.path, found)
            elif entry.name.lower().endswith(SUFFIXES) and entry.is_file():
                found.append(entry.path)
        except OSError:
            continue


def _found_under(root):
    """The documents under a folder (path or URL), sorted; [root] for a file."""
    if not _is_url(root):
        if not os.path.isdir(root):
            return [root]
        under = []
        _walk(root, under)
        return sorted(under, key=os.fsencode)
    import fsspec  # only a collection given by URL needs it

    fs, path = fsspec.core.url_to_fs(root)
    if not fs.isdir(path):
        return [root]
    protocol = root.split("://", 1)[0]
    under = [f"{protocol}://{found}" for found in fs.find(path) if found.lower().endswith(SUFFIXES)]
    return sorted(under, key=os.fsencode)


def documents(roots):
    """The documents under roots, in the order of the tool's collection."""
    found = []
    for root in roots:
        found.extend(_found_under(root))
    return found


def check_document(path, filed=None):
    """The file's line (with its line break), as the tool writes it; filed as
    check_claims takes it."""
    return _zelkit.check_document_json(path, filed=_filed_text(filed)).decode()


def read_document_bytes(name):
    """(name, bytes, "") for a document read here, or (name, None, reason)
    where it cannot be: the system's reason, as the tool gives it. Reads no
    more of a document than tells that it is over the limit."""
    limit = None if name.lower().endswith(".zip") else _zelkit.max_input_bytes + 1
    try:
        local = _local_path(name)
        if local is not None:
            return name, _read_local(local, limit), ""
        import fsspec

        with fsspec.open(name, "rb") as file:
            return name, file.read(-1 if limit is None else limit), ""
    except OSError as error:
        return name, None, error.strerror or str(error)


def _read_local(path, limit):
    """A file's bytes, at most limit of them (None: all). A read of a given
    size sets that much memory aside first, so the first read asks for the
    file's size and one byte more, which also meets its end."""
    with open(path, "rb", buffering=0) as file:
        if limit is None:
            return file.readall()
        data = file.read(min(os.fstat(file.fileno()).st_size + 1, limit))
        # A file of no known size (a pipe) or one that grew goes on.
        while len(data) < limit:
            more = file.read(min(64 * 1024, limit - len(data)))
            if not more:
                break
            data += more
        return data


def can_read(names):
    """Whether every one of names can be opened here (a worker's probe)."""
    return all(read_document_bytes(name)[1] is not None for name in names)


def check_read(names):
    """A part's lines and counts, its documents opened here."""
    if all(not _is_url(name) for name in names):
        return _zelkit.check_files(list(names))
    return _zelkit.check_shipped([read_document_bytes(name) for name in names])


def check_shipped(items):
    """A part's lines and counts, of documents shipped as read_document_bytes gives them."""
    return _zelkit.check_shipped(items)


def table_rows(lines):
    """The per-claim table's rows of a part's lines (failures have none)."""
    for line in lines.splitlines():
        report = json.loads(line)
        codes = {}
        for finding in report.get("findings", ()):
            if finding.get("claim"):
                codes.setdefault(finding["claim"], []).append(finding["code"])
        for claim in report.get("claims", ()):
            yield (report["input"], claim["number"], claim["kind"], ",".join(map(str, claim["cites"])),
                   claim["alternative"], claim["multiple_dependent"], claim["multi_multi"],
                   claim["cites_multi_multi"], claim["category_change"],
                   " ".join(codes.get(claim["number"], ())))


def write_table(lines, out, header=True):
    """Writes the per-claim table of lines (str) into out, a text file."""
    writer = csv.writer(out, lineterminator="\n")
    if header:
        writer.writerow(TABLE_COLUMNS)
    writer.writerows(table_rows(lines))


def _open_output(location, name, mode):
    """The file name in the output location (a folder, made where it is
    missing, or an fsspec URL), open in mode; text is UTF-8."""
    local = _local_path(location)
    if local is not None:
        os.makedirs(local, exist_ok=True)
        return open(os.path.join(local, name), mode, **({} if "b" in mode else {"encoding": "utf-8", "newline": ""}))
    import fsspec

    return fsspec.open(f"{location.rstrip('/')}/{name}", mode, auto_mkdir=True,
                       **({} if "b" in mode else {"encoding": "utf-8", "newline": ""})).open()


def part_file_name(index):
    return f"{index:05d}.jsonl"


def write_part(checked, output, index, table):
    """Writes a part's lines (and its table) to the output location; what
    the manifest says of it."""
    lines, counts = checked
    name = part_file_name(index)
    with _open_output(output, name, "wb") as out:
        out.write(lines)
    part = {"file": name, "lines": lines.count(b"\n"), "counts": counts}
    if table:
        part["table"] = name[:-len(".jsonl")] + ".csv"
        with _open_output(output, part["table"], "w") as out:
            write_table(lines.decode(), out)
    return part


def read_and_write_part(names, output, index, table):
    return write_part(check_read(names), output, index, table)


def shipped_and_write_part(items, output, index, table):
    return write_part(check_shipped(items), output, index, table)


def empty_counts():
    return {"documents": 0, "claims": 0, "bytes": 0, "findings": {}, "failures": {}, "error_documents": 0}


def add_counts(total, counts):
    for key in ("documents", "claims", "bytes", "error_documents"):
        total[key] += counts[key]
    for key in ("findings", "failures"):
        for name, count in counts[key].items():
            total[key][name] = total[key].get(name, 0) + count


def status_of(counts, check=False):
    """The tool's exit status for a run with these counts: 2 for a document
    that could not be read, then 3 with check when a finding is an error,
    then 1 for one over the size limit."""
    failures = {reason for reason, count in counts["failures"].items() if count}
    if failures - {"too-large"}:
        return EXIT_UNREADABLE
    if check and counts["error_documents"]:
        return EXIT_ERROR_FINDINGS
    return EXIT_TOO_LARGE if failures else EXIT_OK


@dataclass
class CollectionRun:
    """What a run over a collection did: where its documents were read
    ("read": by the workers; "shipped": by the client), its counts added
    up, and, for a run written in parts, the parts in order."""

    inputs: str
    counts: dict = field(default_factory=empty_counts)
    parts: list = field(default_factory=list)

    def status(self, check=False):
        return status_of(self.counts, check)

    def summary_text(self):
        """The summary `zelkit-tree --format jsonl` writes to standard error."""
        return _zelkit.collection_summary_text(self.counts)


def _worker_count(client):
    return max(1, len(client.scheduler_info().get("workers", {})))


def files_per_task(paths, client, most=FILES_PER_TASK):
    """Enough tasks for every worker to take several, each of at most `most` files."""
    return max(1, min(most, math.ceil(len(paths) / (4 * _worker_count(client)))))


def choose_inputs(paths, client, inputs="auto"):
    """ "read" or "shipped": for "auto", "read" where every worker can open
    the first and the last of paths (or the client cannot either: the
    workers' lines then say why), otherwise "shipped"."""
    if inputs in ("read", "ship", "shipped"):
        return "read" if inputs == "read" else "shipped"
    if inputs != "auto":
        raise ValueError(f"inputs must be 'auto', 'read' or 'ship', not {inputs!r}")
    if not paths:
        return "read"
    probe = sorted({paths[0], paths[-1]})
    if all(client.run(can_read, probe).values()) or not can_read(probe):
        return "read"
    return "shipped"


def _read_groups(groups, ahead=4):
    """Each group's documents as read_document_bytes gives them, in order,
    read by a thread of the client up to `ahead` groups before the one
    handed out, while the client's own thread ships those before. One
    thread: readers of small files on several threads spend their time
    waiting for the interpreter's lock, not for the files."""
    from collections import deque
    from concurrent.futures import ThreadPoolExecutor

    with ThreadPoolExecutor(1) as reader:
        pending = deque()
        for group in groups:
            pending.append(reader.submit(lambda names: [read_document_bytes(name) for name in names], group))
            if len(pending) >= ahead:
                yield pending.popleft().result()
        while pending:
            yield pending.popleft().result()


def _tasks(paths, client, inputs, per_task, work_read, work_shipped, arguments=lambda index: ()):
    """Yields each group's future, submitted as it is yielded (so the client
    reads a group's bytes only shortly before its turn comes), with
    arguments(index) after the group's names or bytes."""
    groups = (paths[start:start + per_task] for start in range(0, len(paths), per_task))
    if inputs == "read":
        for index, group in enumerate(groups):
            yield client.submit(work_read, group, *arguments(index), pure=False)
    else:
        for index, items in enumerate(_read_groups(groups)):
            yield client.submit(work_shipped, items, *arguments(index), pure=False)


def check_collection(paths, client, out, inputs="auto", table=None, files_per_task_most=FILES_PER_TASK,
                     tasks_in_flight=None):
    """Writes the line of each of paths to out (a text file), in their order,
    checked by the workers of client (a dask.distributed Client), and the
    per-claim table to table (a text file) where given. At most
    tasks_in_flight tasks (by default four for each worker) run ahead of the
    one written, so the lines held wait for a bounded number of tasks
    whatever the collection. Returns the CollectionRun."""
    run = CollectionRun(choose_inputs(paths, client, inputs))
    per_task = files_per_task(paths, client, files_per_task_most)
    tasks_in_flight = tasks_in_flight or 4 * _worker_count(client)
    pending = []
    header = True

    def write(future):
        nonlocal header
        lines, counts = future.result()
        text = lines.decode()
        out.write(text)
        if table is not None:
            write_table(text, table, header)
            header = False
        add_counts(run.counts, counts)

    for future in _tasks(paths, client, run.inputs, per_task, check_read, check_shipped):
        pending.append(future)
        if len(pending) >= tasks_in_flight:
            write(pending.pop(0))
    for future in pending:
        write(future)
    if table is not None and header:
        write_table("", table)
    return run


def write_collection(paths, client, output, inputs="auto", table=False, check=False,
                     files_per_task_most=FILES_PER_TASK, tasks_in_flight=None):
    """Checks paths on the workers of client, each part writing its lines
    (and with table its per-claim table) to the output location (a folder
    path or an fsspec URL every worker can write), and writes
    output/manifest.json, whose status is the run's with check or without.
    Only the parts' counts come back. At most tasks_in_flight tasks (by
    default four for each worker) are submitted and not done, which bounds
    the bytes a client that ships them holds. Returns the CollectionRun."""
    from dask.distributed import as_completed

    run = CollectionRun(choose_inputs(paths, client, inputs))
    per_task = files_per_task(paths, client, files_per_task_most)
    tasks_in_flight = tasks_in_flight or 4 * _worker_count(client)
    parts = {}  # by the future's key, until they are put in order
    order = []
    running = as_completed()
    for future in _tasks(paths, client, run.inputs, per_task, read_and_write_part, shipped_and_write_part,
                         lambda index: (output, index, table)):
        order.append(future.key)
        running.add(future)
        while running.count() >= tasks_in_flight:
            _gather_part(next(running), parts, run)
    for future in running:
        _gather_part(future, parts, run)
    run.parts = [parts[key] for key in order]
    for k, part in enumerate(run.parts):
        part["first_path"] = k * per_task
        part["paths"] = min(per_task, len(paths) - k * per_task)
    manifest = {"inputs": run.inputs, "paths": len(paths), "counts": run.counts, "status": run.status(check),
                "parts": run.parts}
    with _open_output(output, "manifest.json", "w") as out:
        json.dump(manifest, out, ensure_ascii=False, indent=1)
        out.write("\n")
    return run


def _gather_part(future, parts, run):
    part = future.result()
    parts[future.key] = part
    add_counts(run.counts, part["counts"])
    future.release()


def main(argv=None):
    parser = argparse.ArgumentParser(prog="python3 -m zelkit.collection", description=__doc__.split("\n\n")[0])
    parser.add_argument("paths", nargs="+", metavar="PATH", help="claims files, zip archives or folders of them (paths or URLs)")
    where = parser.add_mutually_exclusive_group()
    where.add_argument("--scheduler", metavar="ADDRESS", help="a running Dask scheduler")
    where.add_argument("--workers", type=int, default=2, help="local worker processes (default 2)")
    parser.add_argument("--inputs", choices=("auto", "read", "ship"), default="auto",
                        help="read: the workers open the documents; ship: the client sends their bytes (default auto)")
    parser.add_argument("--output", metavar="DIR|FILE.jsonl",
                        help="a folder (or URL) the parts write to, with manifest.json; or one ordered FILE.jsonl "
                             "(default: the lines in order on standard output)")
    parser.add_argument("--table", action="store_true", help="also the per-claim CSV beside each part's lines")
    parser.add_argument("--check", action="store_true", help="exit status 3 where a finding is an error")
    parser.add_argument("--files-per-task", type=int, default=FILES_PER_TASK, metavar="N",
                        help=f"files checked by one task, at most (default {FILES_PER_TASK})")
    options = parser.parse_args(argv)
    ordered = options.output is None or options.output.endswith(".jsonl")
    if options.table and options.output is None:
        parser.error("--table needs --output")

    from dask.distributed import Client, LocalCluster  # only a collection needs Dask

    paths = documents(options.paths)
    if options.scheduler:
        client = Client(options.scheduler)
    else:
        client = Client(LocalCluster(n_workers=options.workers, threads_per_worker=1, dashboard_address=":0"))
    with client:
        if ordered:
            run = _write_ordered(paths, client, options)
        else:
            run = write_collection(paths, client, options.output, options.inputs, options.table, options.check,
                                   options.files_per_task)
    sys.stderr.write(run.summary_text())
    return run.status(options.check)


def _write_ordered(paths, client, options):
    most = options.files_per_task
    if options.output is None:
        return check_collection(paths, client, sys.stdout, options.inputs, None, most)
    with open(options.output, "w", encoding="utf-8", newline="") as out:
        if not options.table:
            return check_collection(paths, client, out, options.inputs, None, most)
        with open(options.output[:-len(".jsonl")] + ".csv", "w", encoding="utf-8", newline="") as table:
            return check_collection(paths, client, out, options.inputs, table, most)


if __name__ == "__main__":
    sys.exit(main())

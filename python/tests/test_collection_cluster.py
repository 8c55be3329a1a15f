"""The collection on workers that cannot see the client's files: two
`dask worker` processes started from the environment that holds the module,
each in a temporary root of its own, while the client names its documents
by paths relative to its own root. Where the workers cannot open them the
client ships their bytes, and the lines, the summary and the exit status are
the tool's; told to let the workers read, every document is a failure
counted in the summary, and the run's status is 2, as the tool's is where
it cannot open the paths either.

Environment as for test_module.py."""

import contextlib
import csv
import io
import json
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest
import zipfile

from zelkit import collection

TOOL = os.environ["ZELKIT_TREE"]
WORKERS = 2


def claims_text(seed):
    """A small claims section; every fifth has a multi-multi claim (an error)."""
    lines = [f"【請求項１】第{seed}部材を備える装置。", "【請求項２】請求項１に記載の装置。"]
    if seed % 5 == 0:
        lines.append("【請求項３】請求項１又は２に記載の装置。")
        lines.append("【請求項４】請求項２又は３に記載の装置。")
    return "\n".join(lines) + "\n"


def write_documents(root):
    """docs/: text files in two folders, one that no encoding reads, and a zip
    archive of publications with one entry that holds no claims."""
    for seed in range(24):
        folder = root / "docs" / f"batch{seed % 2}"
        folder.mkdir(parents=True, exist_ok=True)
        (folder / f"doc{seed:02d}.txt").write_text(claims_text(seed), encoding="utf-8")
    (root / "docs" / "batch1" / "broken.txt").write_bytes(b"\x80\xa0\xfd")
    with zipfile.ZipFile(root / "docs" / "publications.zip", "w") as archive:
        archive.writestr("a.txt", claims_text(5))
        archive.writestr("b.xml", "<publication/>")


def run_tool(cwd, *arguments):
    return subprocess.run([TOOL, "--format", "jsonl", "--jobs", "2", *arguments], cwd=cwd, capture_output=True)


class WorkersElsewhere(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        from dask.distributed import Client, LocalCluster

        cls.roots = contextlib.ExitStack()
        cls.addClassCleanup(cls.roots.close)  # also where the set-up fails half-way
        make_root = lambda: pathlib.Path(cls.roots.enter_context(tempfile.TemporaryDirectory()))
        cls.client_root = make_root()
        cls.shared = make_root()  # where the parts are written: every process sees it
        write_documents(cls.client_root)
        cls.cluster = LocalCluster(n_workers=0, dashboard_address=":0")
        cls.roots.callback(cls.cluster.close)
        # The workers' module is the client's: its folder, made absolute.
        environment = dict(os.environ, PYTHONPATH=os.path.dirname(os.path.dirname(os.path.abspath(collection.__file__))))
        cls.workers = []
        cls.roots.callback(cls._stop_workers)
        for _ in range(WORKERS):
            worker = subprocess.Popen(
                [sys.executable, "-m", "dask", "worker", cls.cluster.scheduler_address, "--nworkers", "1",
                 "--nthreads", "1", "--no-dashboard", "--local-directory", "."],
                cwd=make_root(), env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            cls.workers.append(worker)
        cls.client = Client(cls.cluster.scheduler_address)
        cls.roots.callback(cls.client.close)
        cls.client.wait_for_workers(WORKERS, timeout=60)

    @classmethod
    def _stop_workers(cls):
        for worker in cls.workers:
            worker.terminate()
        for worker in cls.workers:
            worker.wait(timeout=30)

    def setUp(self):
        # The client's own paths, relative to its root: no worker's.
        previous = os.getcwd()
        os.chdir(self.client_root)
        self.addCleanup(os.chdir, previous)
        self.paths = collection.documents(["docs"])

    def test_the_workers_are_elsewhere(self):
        cwds = set(self.client.run(os.getcwd).values())
        self.assertEqual(len(cwds), WORKERS)
        self.assertNotIn(str(self.client_root), cwds)
        self.assertFalse(any(self.client.run(os.path.exists, self.paths[0]).values()))

    def test_bytes_are_shipped_and_give_the_tools_lines_summary_and_status(self):
        tool = run_tool(self.client_root, "--check", "docs")
        # A document that cannot be read (2) goes before an error finding (3).
        self.assertEqual(tool.returncode, collection.EXIT_UNREADABLE)

        out, table = io.StringIO(), io.StringIO()
        run = collection.check_collection(self.paths, self.client, out, table=table)
        self.assertEqual(run.inputs, "shipped")
        self.assertEqual(out.getvalue(), tool.stdout.decode())
        self.assertEqual(run.summary_text(), tool.stderr.decode())
        self.assertEqual(run.status(check=True), tool.returncode)
        self.assertEqual(run.status(), run_tool(self.client_root, "docs").returncode)
        rows = list(csv.DictReader(io.StringIO(table.getvalue())))
        self.assertEqual(len(rows), run.counts["claims"])
        self.assertIn({"input": "docs/publications.zip:a.txt", "number": "4", "findings": "multi-multi"},
                      [{k: row[k] for k in ("input", "number", "findings")} for row in rows])

        output = self.shared / "shipped"
        run = collection.write_collection(self.paths, self.client, str(output), table=True, check=True)
        manifest = json.loads((output / "manifest.json").read_text(encoding="utf-8"))
        self.assertEqual((manifest["inputs"], manifest["status"]), ("shipped", tool.returncode))
        self.assertGreater(len(manifest["parts"]), 1)
        lines = b"".join((output / part["file"]).read_bytes() for part in manifest["parts"])
        self.assertEqual(lines, tool.stdout)
        self.assertEqual(manifest["counts"], run.counts)

    def test_paths_no_worker_can_open_are_failures_counted_in_the_summary(self):
        # The tool where the workers are: the same paths, the same failures.
        tool = run_tool(self.shared, *self.paths)
        self.assertEqual(tool.returncode, collection.EXIT_UNREADABLE)

        out = io.StringIO()
        run = collection.check_collection(self.paths, self.client, out, inputs="read")
        self.assertEqual(run.inputs, "read")
        # An archive that cannot be opened gets the system's reason, as every
        # other file does; the tool says "cannot open" of it.
        expected = tool.stdout.decode().replace(
            '"docs/publications.zip","error":"cannot open"', '"docs/publications.zip","error":"No such file or directory"')
        self.assertEqual(out.getvalue(), expected)
        self.assertEqual(run.counts["failures"], {"file": len(self.paths)})
        self.assertEqual(run.summary_text(), tool.stderr.decode())
        self.assertEqual(run.status(check=True), collection.EXIT_UNREADABLE)

    def test_a_folder_given_by_url_is_read_by_the_workers_through_fsspec(self):
        folder = self.client_root / "docs"
        tool = run_tool(self.shared, str(folder))
        out = io.StringIO()
        run = collection.check_collection(collection.documents([folder.as_uri()]), self.client, out)
        self.assertEqual(run.inputs, "read")
        # Each document is named by its URL, in its line and in its messages.
        self.assertEqual(out.getvalue(), tool.stdout.decode().replace(str(folder), folder.as_uri()))
        self.assertEqual(run.summary_text(), tool.stderr.decode())

    def test_the_command_writes_and_exits_as_the_tool_does(self):
        command = [sys.executable, "-m", "zelkit.collection", "--scheduler", self.cluster.scheduler_address]

        # Shipped, into one ordered file and its table beside it.
        ordered = self.shared / "command" / "checks.jsonl"
        ordered.parent.mkdir()
        ran = subprocess.run([*command, "--check", "--output", str(ordered), "--table", "docs"],
                             cwd=self.client_root, capture_output=True)
        tool = run_tool(self.client_root, "--check", "docs")
        self.assertEqual((ran.returncode, ran.stderr.decode()), (tool.returncode, tool.stderr.decode()))
        self.assertEqual((ran.stdout, ordered.read_bytes()), (b"", tool.stdout))
        with open(ordered.with_suffix(".csv"), encoding="utf-8", newline="") as table:
            self.assertEqual(next(csv.reader(table)), list(collection.TABLE_COLUMNS))

        # Read by the workers, into parts: the paths fail as they fail for the
        # tool where the workers are.
        ran = subprocess.run([*command, "--inputs", "read", "--output", str(self.shared / "parts"), "docs"],
                             cwd=self.client_root, capture_output=True)
        tool = run_tool(self.shared, *self.paths)
        self.assertEqual((ran.returncode, ran.stderr.decode()), (tool.returncode, tool.stderr.decode()))
        manifest = json.loads((self.shared / "parts" / "manifest.json").read_text(encoding="utf-8"))
        self.assertEqual((manifest["inputs"], manifest["status"]), ("read", collection.EXIT_UNREADABLE))

if __name__ == "__main__":
    unittest.main()

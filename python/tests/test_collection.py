"""A collection checked on a local Dask cluster of two workers gives, line
for line, what the tool gives for the same files; a file that cannot be
checked is a line of its own and the run goes on.

Environment as for test_module.py; ZELKIT_COLLECTION_SIZE sets the number of
generated documents (10,000 by default)."""

import io
import json
import os
import pathlib
import subprocess
import tempfile
import unittest

import zelkit
from zelkit import collection

TOOL = os.environ["ZELKIT_TREE"]
SIZE = int(os.environ.get("ZELKIT_COLLECTION_SIZE", "10000"))


def claims_text(seed):
    """A small claims section: independent claims, claims citing one claim,
    claims citing several in the alternative, and now and then a multi-multi
    claim or a citation of a missing claim."""
    count = 3 + seed % 9
    lines = []
    for n in range(1, count + 1):
        kind = (seed + n) % 5
        if n == 1 or kind == 0:
            lines.append(f"【請求項{n}】第{n}部材を備える装置。")
        elif kind in (1, 2):
            lines.append(f"【請求項{n}】請求項{n - 1}に記載の装置であって、前記第1部材を備える装置。")
        elif kind == 3:
            lines.append(f"【請求項{n}】請求項1から{n - 1}のいずれか一項に記載の装置。")
        else:
            lines.append(f"【請求項{n}】請求項{n + 5}に記載の装置。")
    return "\n".join(lines) + "\n"


class Collection(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        root = pathlib.Path(cls.folder.name)
        for seed in range(SIZE):
            sub = root / f"batch{seed % 10}"
            sub.mkdir(exist_ok=True)
            (sub / f"doc{seed:05d}.txt").write_text(claims_text(seed), encoding="utf-8")
        (root / "batch3" / "broken.txt").write_bytes(b"\x80\xa0\xfd")
        (root / "notes.md").write_text("not a claims file", encoding="utf-8")
        cls.root = root

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

    def test_the_order_is_stable_and_takes_claims_files_only(self):
        paths = collection.documents([str(self.root)])
        self.assertEqual(len(paths), SIZE + 1)
        self.assertEqual(paths, sorted(paths, key=os.fsencode))
        self.assertNotIn(str(self.root / "notes.md"), paths)
        tool = subprocess.run([TOOL, "--format", "jsonl", str(self.root)], capture_output=True)
        self.assertEqual([json.loads(line)["input"] for line in tool.stdout.decode().splitlines()], paths)

    def test_two_workers_give_the_tools_lines(self):
        from dask.distributed import Client, LocalCluster

        paths = collection.documents([str(self.root)])
        out = io.StringIO()
        with Client(LocalCluster(n_workers=2, threads_per_worker=1, dashboard_address=":0")) as client:
            collection.check_collection(paths, client, out)
        tool = subprocess.run([TOOL, "--format", "jsonl", "--jobs", "2", str(self.root)], capture_output=True)
        self.assertEqual(out.getvalue(), tool.stdout.decode())

        lines = out.getvalue().splitlines()
        self.assertEqual(len(lines), len(paths))
        broken = str(self.root / "batch3" / "broken.txt")
        failure = json.loads(lines[paths.index(broken)])
        self.assertEqual(set(failure), {"input", "error"})
        self.assertIn("CP932", failure["error"])


if __name__ == "__main__":
    unittest.main()

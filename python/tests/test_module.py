"""The Python module says what the tool says: the same tree, the same JSON,
the same messages, from any thread.

Run with PYTHONPATH at the build's python/ folder, ZELKIT_TREE at the tool and
ZELKIT_DATA at tests/cli/data (ctest sets them)."""

import concurrent.futures
import datetime
import json
import os
import pathlib
import subprocess
import tempfile
import unittest
import warnings

import zelkit
from zelkit import collection

TOOL = os.environ["ZELKIT_TREE"]
DATA = pathlib.Path(os.environ["ZELKIT_DATA"])
FIXTURES = ["four_claims.txt", "multi_multi.txt", "amendment_before.txt", "amendment_after.txt",
            "range_cut_short.txt"]


def run_tool(*args):
    return subprocess.run([TOOL, *args], capture_output=True, check=False)


class SameAsTheTool(unittest.TestCase):
    def test_tree_and_report_of_each_fixture(self):
        for name in FIXTURES:
            with self.subTest(name):
                path = DATA / name
                text = zelkit.read_document(str(path))
                tool = run_tool(str(path))
                if tool.returncode == 0:
                    with warnings.catch_warnings(record=True) as caught:
                        warnings.simplefilter("always")
                        self.assertEqual(zelkit.tree(text), tool.stdout.decode())
                    # What the tool writes to standard error, the module warns.
                    said = "".join(f"zelkit-tree: {path}: {w.message}\n" for w in caught)
                    self.assertEqual(said, tool.stderr.decode())
                    self.assertTrue(all(w.category is zelkit.TreeReadingWarning for w in caught))
                else:  # the tree fails as the tool's does, with its message
                    with self.assertRaises(zelkit.ZelkitError) as raised:
                        zelkit.tree(text)
                    self.assertEqual(tool.stderr.decode(), f"zelkit-tree: {path}: {raised.exception}\n")
                tool_json = run_tool("--format", "json", str(path)).stdout
                self.assertEqual(zelkit.check_claims(text), json.loads(tool_json))

    def test_the_shown_tree_of_each_citation_form(self):
        for case in json.loads((DATA / "shown_trees.json").read_text(encoding="utf-8")):
            with self.subTest(case["name"]):
                with warnings.catch_warnings(record=True) as caught:
                    warnings.simplefilter("always")
                    self.assertEqual(zelkit.tree(case["text"]), case["tree"])
                self.assertEqual([str(w.message) for w in caught], [case["notice"]] if case["notice"] else [])

    def test_documents_are_read_as_the_tool_reads_them(self):
        documents = DATA.parent.parent / "core" / "documents" / "data"
        expected = run_tool(str(DATA / "four_claims.txt")).stdout.decode()
        for name in ["four_claims.docx", "four_claims.html", "four_claims_jpo.xml", "four_claims_st36.xml"]:
            with self.subTest(name):
                self.assertEqual(zelkit.tree(zelkit.read_document(str(documents / name))), expected)
                self.assertEqual(zelkit.tree(zelkit.read_document(str(documents / name))),
                                 run_tool(str(documents / name)).stdout.decode())

    def test_errors_carry_the_tools_message(self):
        path = DATA / "range_cut_short.txt"
        with self.assertRaises(zelkit.ZelkitError) as raised:
            zelkit.tree(zelkit.read_document(str(path)), reading="exact")
        self.assertEqual(str(raised.exception), "'' は整数ではありません")
        self.assertIsInstance(raised.exception, ValueError)
        with self.assertRaises(ValueError):
            zelkit.tree("【請求項１】Ａ。", reading="line")

    def test_each_reading_is_the_tools(self):
        for name in ["four_claims.txt", "multi_multi.txt", "range_cut_short.txt"]:
            path = DATA / name
            text = zelkit.read_document(str(path))
            for reading in ["exact", "full"]:
                with self.subTest(name, reading=reading):
                    tool = run_tool("--reading", reading, str(path))
                    if tool.returncode == 0:
                        self.assertEqual(zelkit.tree(text, reading=reading), tool.stdout.decode())
                    else:
                        with self.assertRaises(zelkit.ZelkitError):
                            zelkit.tree(text, reading=reading)

    def test_read_document_decodes_as_the_tool_does(self):
        text = "【請求項１】装置。\n【請求項２】請求項１に記載の装置。\n"
        with tempfile.TemporaryDirectory() as folder:
            for encoding, data in [("utf-8", text.encode()), ("utf-8-sig", text.encode("utf-8-sig")),
                                   ("utf-16", text.encode("utf-16")), ("cp932", text.encode("cp932"))]:
                with self.subTest(encoding):
                    path = pathlib.Path(folder) / f"{encoding}.txt"
                    path.write_bytes(data)
                    self.assertEqual(zelkit.read_document(str(path)), text)
            bad = pathlib.Path(folder) / "bad.txt"
            bad.write_bytes(b"\xff\xfe\xfd\x80\x80")
            self.assertRaises(zelkit.ZelkitError, zelkit.read_document, str(bad))
            self.assertRaises(zelkit.ZelkitError, zelkit.read_document, str(pathlib.Path(folder) / "none.txt"))

    def test_verdict_and_filing_date_as_the_tool_gives_them(self):
        path = DATA / "multi_multi.txt"
        text = zelkit.read_document(str(path))
        today = zelkit.check_claims(text)
        first_line = run_tool("--check", str(path)).stdout.decode().splitlines()[0]
        self.assertEqual(first_line, f"{path}: {today['verdict']['line']}")
        self.assertEqual(today["verdict"]["reasons"][0]["rule"], "第５号")
        for filed in ["2021-03-01", datetime.date(2021, 3, 1)]:
            with self.subTest(filed=filed):
                before = zelkit.check_claims(text, filed=filed)
                tool = run_tool("--format", "json", "--filed", "2021-03-01", str(path)).stdout
                self.assertEqual(before, json.loads(tool))
                self.assertIn("第５号は適用されません", before["verdict"]["line"])
        self.assertEqual(zelkit.check_claims(text, filed=None), today)
        # A document's line as --format jsonl writes it, under the same date.
        line = collection.check_document(str(path), filed="2021-03-01")
        tool_line = run_tool("--format", "jsonl", "--filed", "2021-03-01", str(path)).stdout.decode()
        self.assertEqual(json.loads(line), json.loads(tool_line))
        self.assertEqual(json.loads(line)["filed"], "2021-03-01")
        for bad in ["2021-02-30", "2021/03/01"]:
            with self.subTest(bad=bad), self.assertRaises(zelkit.ZelkitError) as raised:
                zelkit.check_claims(text, filed=bad)
            self.assertIn(bad, str(raised.exception))

    def test_input_over_the_limit_is_refused_before_it_is_read(self):
        with self.assertRaises(zelkit.ZelkitError) as raised:
            zelkit.check_claims("【請求項１】" + "あ" * (3 << 20))
        self.assertIn("8,388,608", str(raised.exception))


class Threads(unittest.TestCase):
    def test_threads_check_side_by_side_with_the_same_results(self):
        texts = [zelkit.read_document(str(DATA / name)) for name in FIXTURES] * 8
        expected = [zelkit.check_claims(text) for text in texts]
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            self.assertEqual(list(pool.map(zelkit.check_claims, texts)), expected)


if __name__ == "__main__":
    unittest.main()

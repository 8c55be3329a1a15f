#!/usr/bin/env python3
"""The collection recipe (zelkit.collection) on a local Dask cluster of 1, 2
and 4 workers beside `zelkit-tree --format jsonl --jobs 1/2/4`, on the same
generated collection, in one run:

    bench/collection_scaling.py                          # 100,000 small files
    bench/collection_scaling.py --documents 20000 --runs 5
    bench/collection_scaling.py --readme python/README.md  # rewrites its table there

Build first (cmake --preset release && cmake --build --preset release); run
with the Python that has Dask (Debian's /usr/bin/python3). Each figure is the
fastest of --runs runs, from the listing of the folder to the last line
written: the tool's lines to a file, the recipe's parts each to its own file
with the manifest (--output DIR). A cluster is started, and its workers have
imported the module, before its runs are timed. Efficiency at k is the time
at 1 (the fewest cores run) divided by k times the time at k; "× tool" is the recipe's time over the
tool's at the same number of cores.
"""

import argparse
import os
import pathlib
import platform
import re
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent


def claims_text(seed):
    """A small claims section of 3 to 11 claims: independent claims, claims
    citing one claim, claims citing several in the alternative, now and then
    a multi-multi claim or a citation of a missing claim."""
    count = 3 + seed % 9
    lines = []
    for n in range(1, count + 1):
        kind = (seed + n) % 5
        if n == 1 or kind == 0:
            lines.append(f"【請求項{n}】第{n}部材と、前記第{n}部材を支持する支持部とを備える装置。")
        elif kind in (1, 2):
            lines.append(f"【請求項{n}】請求項{n - 1}に記載の装置であって、前記支持部は第{n}部材を含む装置。")
        elif kind == 3:
            lines.append(f"【請求項{n}】請求項1から{n - 1}のいずれか一項に記載の装置。")
        else:
            lines.append(f"【請求項{n}】請求項{n + 5}に記載の装置。")
    return "\n".join(lines) + "\n"


def write_collection_files(root, count):
    for seed in range(count):
        folder = root / f"{seed // 1000:03d}"
        if seed % 1000 == 0:
            folder.mkdir(parents=True)
        (folder / f"{seed:06d}.txt").write_bytes(claims_text(seed).encode())


def fastest(runs, work):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        work()
        times.append(time.perf_counter() - start)
    return min(times)


def time_tool(tool, folder, jobs, runs, scratch):
    def work():
        with open(scratch / "tool.jsonl", "wb") as out:
            subprocess.run([tool, "--format", "jsonl", "--jobs", str(jobs), str(folder)], stdout=out,
                           stderr=subprocess.DEVNULL, check=False)
    return fastest(runs, work)


def time_recipe(folder, workers, runs, scratch, ordered=False, inputs="read"):
    from dask.distributed import Client, LocalCluster
    from zelkit import collection

    with Client(LocalCluster(n_workers=workers, threads_per_worker=1, dashboard_address=":0")) as client:
        warm = collection.documents([str(folder)])[:workers * 4]
        collection.write_collection(warm, client, str(scratch / "warm"))

        def work():
            output = scratch / "parts"
            shutil.rmtree(output, ignore_errors=True)
            paths = collection.documents([str(folder)])
            if ordered:
                with open(scratch / "ordered.jsonl", "w", encoding="utf-8") as out:
                    run = collection.check_collection(paths, client, out, inputs="read")
            else:
                run = collection.write_collection(paths, client, str(output), inputs=inputs)
            assert run.counts["documents"] + sum(run.counts["failures"].values()) == len(paths)

        return fastest(runs, work)


def machine():
    model = ""
    try:
        found = re.search(r"model name\s*:\s*(.*)", pathlib.Path("/proc/cpuinfo").read_text())
        model = found.group(1).strip() if found else ""
    except OSError:
        pass
    load = ", ".join(f"{figure:.1f}" for figure in os.getloadavg())
    return (f"{model or platform.processor()}, {os.cpu_count()} logical cores, Python {platform.python_version()}; "
            f"load average at the end {load}")


def table(count, tool_times, recipe_times, ordered_time, shipped_time):
    lines = [f"{count:,} generated claims files (3–11 claims each); fastest of the runs, in seconds.", "",
             "| cores | zelkit-tree --jobs | efficiency | recipe, workers | efficiency | × tool |",
             "|---:|---:|---:|---:|---:|---:|"]
    base = min(tool_times)
    for k in sorted(tool_times):
        tool_eff = base * tool_times[base] / (k * tool_times[k])
        eff = base * recipe_times[base] / (k * recipe_times[k])
        lines.append(f"| {k} | {tool_times[k]:.2f} | {tool_eff:.0%} | {recipe_times[k]:.2f} | {eff:.0%} | "
                     f"{recipe_times[k] / tool_times[k]:.2f} |")
    if ordered_time is not None:
        k = max(recipe_times)
        lines += ["", f"At {k} workers, the lines in order through the client (one file, `--output FILE.jsonl`): "
                  f"{ordered_time:.2f} s; the documents' bytes shipped by the client (`--inputs ship`): "
                  f"{shipped_time:.2f} s."]
    lines += ["", f"Machine: {machine()}."]
    return "\n".join(lines) + "\n"


def rewrite_readme(readme, text, command):
    """Puts the figures under the command in readme, in place of those the
    same command made before (each command has a block of its own)."""
    content = readme.read_text(encoding="utf-8")
    begin, end = f"<!-- made by {command}: begin -->", f"<!-- made by {command}: end -->"
    block = f"{begin}\n```sh\n{command}\n```\n\n{text}{end}"
    if begin in content:
        content = re.sub(re.escape(begin) + ".*?" + re.escape(end), lambda _: block, content, flags=re.S)
    else:
        content = content.rstrip("\n") + "\n\n" + block + "\n"
    readme.write_text(content, encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--documents", type=int, default=100_000)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--cores", type=int, nargs="+", default=[1, 2, 4])
    parser.add_argument("--build", default=str(ROOT / "build" / "release"), help="the release build")
    parser.add_argument("--scratch", help="the folder to write the collection in (default: the system's temporary one)")
    parser.add_argument("--readme", type=pathlib.Path, help="a file whose figures to rewrite")
    options = parser.parse_args()

    build = pathlib.Path(options.build)
    tool = build / "cli" / "zelkit-tree"
    python = str(build / "python")
    sys.path.insert(0, python)
    os.environ["PYTHONPATH"] = os.pathsep.join(filter(None, [python, os.environ.get("PYTHONPATH")]))

    with tempfile.TemporaryDirectory(dir=options.scratch) as scratch_name:
        scratch = pathlib.Path(scratch_name)
        folder = scratch / "collection"
        write_collection_files(folder, options.documents)
        tool_times, recipe_times = {}, {}
        for k in options.cores:
            tool_times[k] = time_tool(tool, folder, k, options.runs, scratch)
            recipe_times[k] = time_recipe(folder, k, options.runs, scratch)
            print(f"{k}: tool {tool_times[k]:.2f} s, recipe {recipe_times[k]:.2f} s", file=sys.stderr)
        ordered_time = time_recipe(folder, max(options.cores), options.runs, scratch, ordered=True)
        shipped_time = time_recipe(folder, max(options.cores), options.runs, scratch, inputs="ship")
    text = table(options.documents, tool_times, recipe_times, ordered_time, shipped_time)
    sys.stdout.write(text)
    if options.readme:
        arguments = [a for a in sys.argv[1:] if not a.startswith("--readme") and a != str(options.readme)]
        command = " ".join(["/usr/bin/python3 bench/collection_scaling.py", *arguments])
        rewrite_readme(options.readme, text, command)


if __name__ == "__main__":
    main()

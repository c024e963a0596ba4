#!/usr/bin/env python3
"""`dustwane inspect` and `dustwane dive` on fixture homes of both profiles.

Every JSON document they print is validated against the schema; a name that
is not UTF-8 comes back byte for byte; the text table keeps to the terminal's
width; progress goes to standard error only when it is a terminal; SIGINT
during a dive gives the partial report and exit status 1.

Usage: check_reports.py DUSTWANE SCHEMA
"""
import base64
import json
import os
import pty
import select
import signal
import subprocess
import sys
import tempfile
import time

from validate_report import problems, validator

BINARY, SCHEMA = sys.argv[1], sys.argv[2]
CHECK = validator(SCHEMA)
FAILURES = []
NOT_UTF8 = b"caf\xe9"


def fail(message):
    FAILURES.append(message)
    print("FAIL:", message)


def write(path, size=1, content=None):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(content if content is not None else b"x" * size)


def environment(home, **extra):
    env = {k: v for k, v in os.environ.items()
           if not k.startswith("XDG_") and k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "COLUMNS")}
    env.update(HOME=os.fsdecode(home), LANG="C.UTF-8", **extra)
    return env


def run(home, *arguments, **extra):
    return subprocess.run([BINARY, *arguments], env=environment(home, **extra), capture_output=True, timeout=120)


def report(home, *arguments, expected_status=(0, 1)):
    """Runs a command with --format=json and returns its validated document."""
    done = run(home, *arguments, "--format=json")
    if done.returncode not in expected_status:
        fail(f"{arguments} exited {done.returncode}: {done.stderr.decode(errors='replace')}")
    try:
        document = json.loads(done.stdout)
    except ValueError as error:
        fail(f"{arguments} printed no JSON ({error}): {done.stdout[:200]!r}")
        return {}
    for problem in problems(CHECK, document):
        fail(f"{arguments}: {problem}")
    if done.stderr:
        fail(f"{arguments} wrote to standard error, which is no terminal: {done.stderr[:200]!r}")
    return document


def raw_path(entry, key="path"):
    """The exact bytes of a path in the report."""
    if key + "Bytes" in entry:
        return base64.b64decode(entry[key + "Bytes"])
    return entry[key].encode("utf-8")


def all_paths(value):
    if isinstance(value, dict):
        if "path" in value:
            yield raw_path(value)
        for item in value.values():
            yield from all_paths(item)
    elif isinstance(value, list):
        for item in value:
            yield from all_paths(item)


def linux_home(root):
    home = os.path.join(root, b"linux")
    write(os.path.join(home, b".cache/pip/wheels/a.whl"), 5000)
    write(os.path.join(home, b".cache/thumbnails/normal/b.png"), 3000)
    write(os.path.join(home, b"Downloads/tool.deb"), 2_000_000)
    write(os.path.join(home, b"Downloads/" + NOT_UTF8 + b".zip"), 4000)
    write(os.path.join(home, b"Pictures/" + NOT_UTF8 + b"/photo.png"), 2000)
    os.makedirs(os.path.join(home, b".config"), exist_ok=True)
    os.makedirs(os.path.join(home, b".local/share"), exist_ok=True)
    return home


def macos_home(root):
    home = os.path.join(root, b"macos")
    write(os.path.join(home, b"Library/Caches/com.example.viewer/cache.db"), 7000)
    write(os.path.join(home, b"Library/Developer/Xcode/DerivedData/App-abc/index"), 9000)
    write(os.path.join(home, b"Downloads/Installer.dmg"), 3000)
    write(os.path.join(home, b"Downloads/" + NOT_UTF8 + b".zip"), 4000)
    return home


def dive_tree(home):
    """Leads, a proven duplicate pair and a folder whose name is not UTF-8."""
    tree = os.path.join(home, b"tree")
    copy = os.urandom(1_200_000)
    write(os.path.join(tree, b"a/first.bin"), content=copy)
    write(os.path.join(tree, b"b/second.bin"), content=copy)
    write(os.path.join(tree, NOT_UTF8 + b"/old-disk.iso"), 1_500_000)
    write(os.path.join(tree, b"logs/app.log"), 1_100_000)
    return tree


def check_inspection(home, places, zip_name):
    document = report(home, "inspect", "--places=" + places)
    if document.get("command") != "inspect" or document.get("places") != places or document.get("folder") is not None:
        fail(f"{places}: the envelope is wrong: {document.get('command')}, {document.get('places')}")
    wanted = os.path.join(home, b"Downloads", zip_name)
    found = [c for c in document.get("candidates", []) if raw_path(c) == wanted]
    if not found:
        fail(f"{places}: the candidate {wanted!r} did not come back byte for byte")
    elif raw_path(found[0], "name") != zip_name:
        fail(f"{places}: its name did not come back byte for byte")
    total = sum(c["bytes"] for c in document.get("candidates", []))
    if total != document.get("totalBytes"):
        fail(f"{places}: totalBytes {document.get('totalBytes')} is not the sum {total}")

    small = report(home, "inspect", "--places=" + places, "--min-size=1M")
    if any(c["bytes"] < 1_000_000 for c in small.get("candidates", [])):
        fail(f"{places}: --min-size=1M kept a smaller candidate")

    chosen = os.path.join(home, b"Downloads")
    folder = report(home, "inspect", "--places=" + places, chosen)
    if raw_path(folder.get("folder") or {"path": ""}) != chosen:
        fail(f"{places}: the chosen folder is not named in the report")

    text = run(home, "inspect", "--places=" + places, COLUMNS="60")
    lines = text.stdout.decode("utf-8").splitlines()
    if text.returncode not in (0, 1) or not any(line.lstrip().startswith("TAB") for line in lines):
        fail(f"{places}: the text report has no table: {text.stdout[:300]!r}")
    for line in lines:
        if len(line) > 60:
            fail(f"{places}: a line is wider than the terminal's 60 columns: {line!r}")


def check_dive(home):
    tree = dive_tree(home)
    document = report(home, "dive", tree, expected_status=(0,))
    if document.get("partial") is not False or document.get("examined", 0) < 8:
        fail(f"dive: not a whole report: partial={document.get('partial')} examined={document.get('examined')}")
    if [raw_path(a) for a in document.get("areas", [])] != [tree]:
        fail(f"dive: the areas are not the folder given: {document.get('areas')}")
    groups = document.get("duplicates", [])
    if len(groups) != 1 or sorted(raw_path(f) for f in groups[0]["files"]) != [
            os.path.join(tree, b"a/first.bin"), os.path.join(tree, b"b/second.bin")]:
        fail(f"dive: the duplicate pair is not proven: {groups}")
    lead = os.path.join(tree, NOT_UTF8, b"old-disk.iso")
    if lead not in [raw_path(lead) for lead in document.get("leads", [])]:
        fail("dive: the lead whose folder is not UTF-8 did not come back byte for byte")
    if document.get("system") is not None or document.get("leftovers"):
        fail("dive: a dive of a chosen folder reported the system or the home's leftovers")
    if any(not path.startswith(tree) for path in all_paths(document)):
        fail("dive: a path outside the folder given")

    roots = (document.get("map") or {}).get("roots", [])
    if len(roots) != 1 or raw_path(roots[0]) != tree:
        fail(f"dive: the map's root is not the folder given: {roots[:1]}")
    elif NOT_UTF8 not in [raw_path(f, "name") for f in roots[0].get("subfolders", [])]:
        fail("dive: the map's folder whose name is not UTF-8 did not come back byte for byte")
    shallow = report(home, "dive", "--map-depth=0", tree, expected_status=(0,))
    if "subfolders" in shallow["map"]["roots"][0] or shallow["map"]["depth"] != 0:
        fail("dive: --map-depth=0 kept folders below the area")

    text = run(home, "dive", tree)
    out = text.stdout.decode("utf-8")
    for heading in ("Deep inspection", "Leads: 2", "Largest folders", "Duplicate groups", "Nothing was moved"):
        if heading not in out:
            fail(f"dive: the text report lacks {heading!r}: {out[:400]!r}")
    if text.stderr:
        fail(f"dive: progress went to standard error, which is no terminal: {text.stderr[:200]!r}")


def check_interrupted_dive(home):
    """SIGINT while the duplicates are proven: the partial report, status 1."""
    tree = os.path.join(home, b"sparse")
    os.makedirs(tree, exist_ok=True)
    for i in range(6):
        with open(os.path.join(tree, b"copy%d.img" % i), "wb") as f:
            f.truncate(1_900_000_000)  # sparse: nothing written, slow enough to hash
    main, terminal = pty.openpty()
    process = subprocess.Popen([BINARY, "dive", "--format=json", tree], env=environment(home),
                               stdout=subprocess.PIPE, stderr=terminal)
    os.close(terminal)
    seen, deadline = b"", time.monotonic() + 60
    while b"Proving duplicates" not in seen and time.monotonic() < deadline:
        if select.select([main], [], [], 1)[0]:
            try:
                seen += os.read(main, 4096)
            except OSError:
                break
    if b"Proving duplicates" not in seen:
        fail(f"interrupted dive: no progress on the terminal: {seen[-200:]!r}")
    process.send_signal(signal.SIGINT)
    out, _ = process.communicate(timeout=60)
    os.close(main)
    if process.returncode != 1:
        fail(f"interrupted dive exited {process.returncode}, not 1")
    try:
        document = json.loads(out)
    except ValueError:
        fail(f"interrupted dive printed no JSON: {out[:200]!r}")
        return
    for problem in problems(CHECK, document):
        fail(f"interrupted dive: {problem}")
    if document.get("partial") is not True or "stopped" not in [n["code"] for n in document.get("notices", [])]:
        fail(f"interrupted dive: the report is not marked partial: {document.get('partial')}")


def main():
    with tempfile.TemporaryDirectory() as scratch:
        root = os.fsencode(scratch)
        home = linux_home(root)
        check_inspection(home, "linux", NOT_UTF8 + b".zip")
        check_dive(home)
        check_inspection(macos_home(root), "macos", NOT_UTF8 + b".zip")
        check_interrupted_dive(home)
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())

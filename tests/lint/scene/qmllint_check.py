#!/usr/bin/env python3
"""qmllint over every file of the scene, with the types of the R8.Backend module.

Usage: qmllint_check.py QMLLINT MODULE_DIR IMPORT_DIR STRICT_LIST

Fails on any warning in the files named in STRICT_LIST and prints the count for the rest.
Unqualified access to the names the back end publishes on the scene's root context (ui_View,
ui_Ctl, hid) and to the scene root's own properties, functions and ids (main.qml, which every
page sees and the back end reaches by name) is the scene's contract, not a fault: it is counted
apart.
"""
import json
import pathlib
import re
import subprocess
import sys

CONTEXT_NAMES = {"ui_View", "ui_Ctl", "hid"}
ROOT_DECLARATION = re.compile(
    r"^ {4}(?:readonly\s+)?(?:property\s+[\w<>.]+|function|signal)\s+(\w+)|^\s*id:\s*(\w+)")


def root_names(main_qml):
    names = set()
    for line in main_qml.read_text().splitlines():
        match = ROOT_DECLARATION.match(line)
        if match:
            names.add(match.group(1) or match.group(2))
    return names


def context_access(warning):
    # qmllint 6.4 says: Unqualified access at FILE:L:C (the name itself is not in the message).
    return warning.get("type") == "warning" and "Unqualified access" in warning.get("message", "")


def main():
    qmllint, module_dir, import_dir, strict_list = sys.argv[1:5]
    module_dir = pathlib.Path(module_dir)
    files = sorted(p for p in module_dir.rglob("*.qml"))
    if not files:
        print(f"no QML files under {module_dir}")
        return 1
    strict = {line.strip() for line in pathlib.Path(strict_list).read_text().splitlines()
              if line.strip() and not line.startswith("#")}
    CONTEXT_NAMES.update(root_names(module_dir / "main.qml"))
    run = subprocess.run([qmllint, "--json", "-", "-I", import_dir] + [str(f) for f in files],
                         capture_output=True, text=True)
    report = json.loads(run.stdout)
    failed = []
    total = 0
    contract = 0
    for entry in report.get("files", []):
        rel = str(pathlib.Path(entry["filename"]).resolve().relative_to(module_dir.resolve()))
        warnings = [w for w in entry.get("warnings", []) if w.get("type") != "info"]
        own = []
        for w in warnings:
            if context_access(w) and names_context(entry["filename"], w):
                contract += 1
            else:
                own.append(w)
        total += len(own)
        if rel in strict and own:
            failed.append((rel, own))
    for rel, own in failed:
        for w in own:
            print(f"{rel}:{w.get('line', 0)}:{w.get('column', 0)}: {w.get('message')}")
    print(f"qmllint: {total} warnings in {len(files)} files "
          f"({len(strict)} files held to none, {len(failed)} of them failing); "
          f"{contract} accesses to the scene's context and root names")
    return 1 if failed else 0


_sources = {}


def names_context(filename, warning):
    """Whether the unqualified name at the warning's place is one the back end publishes."""
    lines = _sources.setdefault(filename, pathlib.Path(filename).read_text().splitlines())
    line, column = warning.get("line", 0), warning.get("column", 0)
    if not 0 < line <= len(lines):
        return False
    match = re.match(r"\w+", lines[line - 1][column - 1:])
    return bool(match) and match.group(0) in CONTEXT_NAMES


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Fails when the toolkit's or the converter's files depend on each other in a
circle, or the toolkit's folders do.

    cmake/steps/check-layers.py BUILD_DIR [SOURCE_DIR]

A file depends on another when its object file uses a symbol the other's
object file defines (nm over the objects of the ruloma_toolkit and ruloma_app
targets); a folder depends on another when one of its files does, or when one
of its sources includes a header of the other ("toolkit/<folder>/..."). The
folders of the toolkit are its first path components (kinds/scroll is part of
kinds). Every circle is printed, and every use of a layer above (base, kinds,
runtime, app from the bottom up), and every converter file that includes a
toolkit header but the public one; the exit code is 1 when there is any.
"""
import glob
import os
import re
import subprocess
import sys

TARGETS = ("ruloma_toolkit", "ruloma_app")
# The layers from the bottom up: each may use only those before it.
LAYERS = ("toolkit/base", "toolkit/kinds", "toolkit/runtime", "app")
NM = os.environ.get("RULOMA_NM", "x86_64-w64-mingw32-nm")


def objects(build):
    """Maps a source-like name (toolkit/base/cache.cpp, app/entry.cpp) to its object."""
    found = {}
    for target in TARGETS:
        # The app's target at the top of the tree, the toolkit's in toolkit/ (or at the
        # top, as an older tree has it); nested trees (clang-check) are not this build.
        for folder in ("", "toolkit"):
            pattern = os.path.join(build, folder, "CMakeFiles", target + ".dir")
            for directory in glob.glob(pattern):
                collect(found, target, directory)
    return found


def collect(found, target, directory):
    for obj in glob.glob(os.path.join(directory, "**", "*.obj"), recursive=True):
        relative = os.path.relpath(obj, directory)[: -len(".obj")]
        # The toolkit's own tree builds its sources relative to toolkit/.
        if target == "ruloma_toolkit" and not relative.startswith("toolkit/"):
            relative = "toolkit/" + relative
        found[relative] = obj


def symbols(obj):
    """Defined and undefined external symbols of one object file."""
    out = subprocess.run([NM, obj], capture_output=True, text=True, check=True).stdout
    defined, undefined = set(), set()
    for line in out.splitlines():
        parts = line.split()
        if len(parts) == 2 and parts[0] == "U":
            undefined.add(parts[1])
        elif len(parts) == 3 and parts[1] in "TDBR":
            defined.add(parts[2])
    return defined, undefined


def file_edges(objs):
    table = {name: symbols(path) for name, path in objs.items()}
    owners = {}
    for name, (defined, _) in table.items():
        for symbol in defined:
            owners.setdefault(symbol, set()).add(name)
    edges = {name: set() for name in table}
    for name, (defined, undefined) in table.items():
        for symbol in undefined - defined:
            owner = owners.get(symbol)
            # A symbol defined in several objects is an inline copy, no dependency.
            if owner and len(owner) == 1:
                edges[name] |= owner - {name}
    return edges


def folder_of(name):
    parts = name.split("/")
    return parts[0] if parts[0] != "toolkit" else "toolkit/" + parts[1]


def include_edges(source_dir):
    edges = {}
    for path in glob.glob(os.path.join(source_dir, "toolkit", "**", "*.*"), recursive=True):
        if not path.endswith((".cpp", ".h")):
            continue
        name = os.path.relpath(path, source_dir)
        if name.startswith("toolkit/include/"):
            continue  # the public header includes no folder
        here = folder_of(name)
        for match in re.finditer(r'#include "toolkit/([a-z_]+)/', open(path).read()):
            there = "toolkit/" + match.group(1)
            if there != here:
                edges.setdefault(here, set()).add(there)
    return edges


def circles(edges):
    """Strongly connected components of more than one node (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(edges.get(node, ())):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            component = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                component.append(top)
                if top == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for node in sorted(edges):
        if node not in index:
            visit(node)
    return found


def main():
    build = sys.argv[1]
    source = sys.argv[2] if len(sys.argv) > 2 else os.path.dirname(os.path.dirname(
        os.path.dirname(os.path.abspath(__file__))))
    objs = objects(build)
    if not any(name.startswith("toolkit/") for name in objs):
        print("check-layers: no toolkit objects under", build)
        return 2
    edges = file_edges(objs)
    folders = {}
    for name, targets in edges.items():
        for target in targets:
            if folder_of(name) != folder_of(target):
                folders.setdefault(folder_of(name), set()).add(folder_of(target))
    for here, theres in include_edges(source).items():
        folders.setdefault(here, set()).update(theres)
    failed = 0
    for component in circles(edges):
        print("file circle:", " <-> ".join(component))
        failed = 1
    for component in circles(folders):
        print("folder circle:", " <-> ".join(component))
        failed = 1
    for here, theres in sorted(folders.items()):
        print("uses: %s -> %s" % (here, ", ".join(sorted(theres))))
        for there in theres:
            if here in LAYERS and there in LAYERS and LAYERS.index(there) > LAYERS.index(here):
                print("upward use: %s -> %s" % (here, there))
                failed = 1
    for path in glob.glob(os.path.join(source, "app", "*.*")):
        if re.search(r'#include "toolkit/', open(path).read()):
            print("app/%s includes a toolkit header other than ruloma/toolkit.h"
                  % os.path.basename(path))
            failed = 1
    print("LAYERS: %s (%d files)" % ("FAILED" if failed else "PASSED", len(edges)))
    return failed


if __name__ == "__main__":
    sys.exit(main())

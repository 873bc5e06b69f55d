#!/usr/bin/env python3
"""Fails when the README or a page of docs/ shows code that the tree does not
build, links to a file that is not there, or names a path of the tree that is
gone.

    cmake/steps/check-docs.py SOURCE_DIR [SHOWN_FILE ...]

Every fenced code block stands right under a line that names its file:
"<!-- code: PATH -->" (the block is that whole file, to the character) or
"<!-- excerpt: PATH -->" (the block is lines that stand together in it). Each
SHOWN_FILE must be shown whole somewhere. Relative links must reach a file or
folder. A path in backticks that begins with a top folder of the tree must
exist, unless it holds a wildcard or placeholder, or the page declares it with
"<!-- not in the tree: PATH ... -->" (an example of a file one would add).
"""
import glob
import os
import re
import sys

FENCE = re.compile(r"^```")
MARKER = re.compile(r"^<!-- (code|excerpt): (\S+) -->$")
ABSENT = re.compile(r"<!-- not in the tree: (.*?) -->")
LINK = re.compile(r"\]\(([^)\s]+)\)")
SPAN = re.compile(r"`([^`\n]+)`")
# Top folders of the tree: a backticked word that starts with one names a path.
TOP = ("app", "bench", "cmake", "docs", "examples", "programs", "resources", "testbed",
       "tests", "toolkit", "tools")
PLACEHOLDER = re.compile(r"[*<>{}$]|\.\.\.|NAME|\bN\b")


def pages(root):
    return [os.path.join(root, "README.md")] + sorted(glob.glob(os.path.join(root, "docs", "*.md")))


def check_blocks(root, page, lines, shown, faults):
    i = 0
    while i < len(lines):
        if not FENCE.match(lines[i]):
            i += 1
            continue
        end = i + 1
        while end < len(lines) and not FENCE.match(lines[end]):
            end += 1
        block = lines[i + 1:end]
        marker = MARKER.match(lines[i - 1]) if i > 0 else None
        where = f"{os.path.relpath(page, root)}:{i + 1}"
        if not marker:
            faults.append(f"{where}: a code block without <!-- code: PATH --> or <!-- excerpt: PATH --> above it")
        else:
            kind, path = marker.groups()
            try:
                with open(os.path.join(root, path), encoding="utf-8") as f:
                    source = f.read().split("\n")
            except OSError:
                faults.append(f"{where}: {path} is not in the tree")
                source = None
            if source is not None:
                if source and source[-1] == "":
                    source.pop()
                if kind == "code" and block != source:
                    faults.append(f"{where}: the block is not {path} (as it is now)")
                if kind == "excerpt" and not any(source[k:k + len(block)] == block
                                                  for k in range(len(source) - len(block) + 1)):
                    faults.append(f"{where}: the block's lines do not stand together in {path}")
                if kind == "code":
                    shown.add(path)
        i = end + 1


def check_paths(root, page, text, faults):
    here = os.path.dirname(page)
    name = os.path.relpath(page, root)
    for target in LINK.findall(text):
        if re.match(r"^[a-z]+:", target) or target.startswith("#"):
            continue
        if not os.path.exists(os.path.join(here, target.split("#")[0])):
            faults.append(f"{name}: the link {target} leads nowhere")
    absent = set(" ".join(ABSENT.findall(text)).split())
    for span in SPAN.findall(text):
        for word in span.split():
            word = word.rstrip(".,;:)").lstrip("(")
            if "/" not in word or word.split("/")[0] not in TOP or PLACEHOLDER.search(word):
                continue
            if word not in absent and not os.path.exists(os.path.join(root, word)):
                faults.append(f"{name}: `{word}` is not in the tree")


def main():
    root = sys.argv[1]
    wanted = sys.argv[2:]
    faults, shown = [], set()
    for page in pages(root):
        with open(page, encoding="utf-8") as f:
            text = f.read()
        check_blocks(root, page, text.split("\n"), shown, faults)
        check_paths(root, page, text, faults)
    for path in wanted:
        if path not in shown:
            faults.append(f"{path} is shown whole on no page")
    for fault in faults:
        print(fault)
    print(f"docs: {len(pages(root))} pages, " + ("sound" if not faults else f"{len(faults)} faults"))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

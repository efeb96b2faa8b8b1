#!/usr/bin/env python3
"""Checks that the code's layers include only downwards, and the tests' file names.

    python3 tools/check_layers.py

The platform's folders are ordered in platform/CMakeLists.txt: a folder may include only
itself and the folders listed before it, so there is no cycle between them. Above the
platform, each top folder may include only the layers below it (LAYERS). A file of tests is
named `<what it tests>_test.cpp`, and only such a file holds tests. Prints every break of these
rules and exits 1; exits 0 when there is none.
"""

from __future__ import annotations

import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Top folders from the bottom up; each may include itself and those before it.
LAYERS = ["platform", "toolkit", "shell", "lessons", "minigames", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def platform_order() -> list[str]:
    text = open(os.path.join(ROOT, "platform", "CMakeLists.txt"), encoding="utf-8").read()
    return re.findall(r"^add_subdirectory\((\w+)\)", text, re.M)


def sources(top: str):
    for base, _dirs, files in os.walk(os.path.join(ROOT, top)):
        for f in files:
            if f.endswith((".h", ".cpp")):
                yield os.path.join(base, f)


TEST_MACRO = re.compile(r"^\s*TEST(_F|_P)?\(", re.M)


def test_names() -> list[str]:
    out = []
    for path in sources("tests"):
        if not path.endswith(".cpp"):
            continue
        rel = os.path.relpath(path, ROOT)
        has_tests = bool(TEST_MACRO.search(open(path, encoding="utf-8").read()))
        named = path.endswith("_test.cpp")
        if has_tests and not named:
            out.append(f"{rel}: holds tests, so its name ends in _test.cpp")
        elif named and not has_tests:
            out.append(f"{rel}: is named as a test file but holds no test")
    return out


def main() -> int:
    order = platform_order()
    rank = {name: i for i, name in enumerate(order)}
    problems = []
    for top in LAYERS:
        if not os.path.isdir(os.path.join(ROOT, top)):
            continue
        allowed_tops = set(LAYERS[: LAYERS.index(top) + 1])
        for path in sources(top):
            rel = os.path.relpath(path, ROOT)
            parts = rel.split(os.sep)
            text = open(path, encoding="utf-8").read()
            for inc in INCLUDE.findall(text):
                head = inc.split("/")
                if head[0] not in LAYERS:
                    continue
                if head[0] not in allowed_tops:
                    problems.append(f"{rel}: includes {inc}, a layer above {top}/")
                    continue
                if top == "platform" and head[0] == "platform":
                    me, it = parts[1], head[1]
                    if me not in rank:
                        problems.append(f"{rel}: platform/{me}/ is not listed in platform/CMakeLists.txt")
                    elif it not in rank:
                        problems.append(f"{rel}: includes {inc}, whose folder is not listed in platform/CMakeLists.txt")
                    elif rank[it] > rank[me]:
                        problems.append(f"{rel}: includes {inc}, but platform/{it}/ comes after platform/{me}/")
    problems += test_names()
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

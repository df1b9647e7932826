#!/usr/bin/python3
"""Lists the tests that start processes of their own, as gtest filter patterns.

Under node a test binary has no fork, popen or child processes, so scripts/test-web.sh leaves
these out of the unit run, and runs the ones that start the game (through runHeadless) against
the node build of the game instead. A test counts when its body, or a function of its own file
that it calls (directly or through another), uses one of the process calls.

Usage: process_tests.py TESTS_DIR {game|other}
  game:  tests that start the game through runHeadless
  other: every other test that starts a process
"""
import os
import re
import sys

GAME = re.compile(r"\brunHeadless\s*\(")
OTHER = re.compile(r"\b(fork|popen|posix_spawnp?|execl|execv|execvp|system|spawn)\s*\(")
TEST = re.compile(r"^\s*(TEST|TEST_F|TEST_P)\s*\(\s*(\w+)\s*,\s*(\w+)\s*\)", re.M)
FUNC = re.compile(r"(\w+)\s*\([^;{}()]*(?:\([^;{}()]*\)[^;{}()]*)*\)\s*(?:const\s*)?(?:override\s*)?\{")


def block_end(text, start):
    """Index just past the brace block that opens at or after start."""
    i = text.index("{", start)
    depth = 0
    while i < len(text):
        c = text[i]
        if c == "{":
            depth += 1
        elif c == "}":
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return len(text)


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def classify(text):
    """{(kind, suite, name): 'game'|'other'} for the tests of one file that start processes."""
    functions = {}
    for m in FUNC.finditer(text):
        name = m.group(1)
        if name in ("if", "for", "while", "switch", "catch", "TEST", "TEST_F", "TEST_P"):
            continue
        functions.setdefault(name, "")
        functions[name] += text[m.end() - 1:block_end(text, m.end() - 1)]

    def uses(body, seen):
        found = set()
        if GAME.search(body):
            found.add("game")
        if OTHER.search(body):
            found.add("other")
        for name, inner in functions.items():
            if name not in seen and re.search(r"\b%s\s*\(" % re.escape(name), body):
                found |= uses(inner, seen | {name})
        return found

    out = {}
    for m in TEST.finditer(text):
        body = text[m.end():block_end(text, m.end())]
        found = uses(body, set())
        if found:
            out[(m.group(1), m.group(2), m.group(3))] = "game" if found == {"game"} else "other"
    return out


def main():
    tests_dir, want = sys.argv[1], sys.argv[2]
    patterns = []
    for root, _, files in sorted(os.walk(tests_dir)):
        for f in sorted(files):
            if not f.endswith(".cpp"):
                continue
            with open(os.path.join(root, f), encoding="utf-8") as fh:
                text = strip_comments(fh.read())
            for (kind, suite, name), what in sorted(classify(text).items()):
                if what == want:
                    patterns.append("*%s.%s/*" % (suite, name) if kind == "TEST_P" else "%s.%s" % (suite, name))
    print(":".join(patterns))


if __name__ == "__main__":
    main()

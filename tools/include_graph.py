#!/usr/bin/python3
"""Prints which source folder includes which, and fails when the folders do not stack one way.

A node is a folder of platform/ (platform/engine, platform/backends/sdl, ...) or a top folder of
the game (board, game, app, ...). The run fails (exit 1) when
  - platform/ includes anything of the game,
  - the include graph of platform/ has a cycle,
  - a folder declared with plenquor_layer() in a CMakeLists.txt includes a folder its declared
    links do not reach (the build catches this only for headers its own sources compile), or
  - the game folders have a cycle, once the game side is enforced (see ENFORCE_GAME_SIDE).

Usage: tools/include_graph.py [--root DIR]
"""

import argparse
import collections
import os
import re
import sys

# While False, a cycle among the game folders is printed as a warning only; True makes it fail.
ENFORCE_GAME_SIDE = True

NOT_CODE = {"assets", "bench", "build", "cmake", "docs", "scripts", "tests", "tools"}
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
INCLUDE_RE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)


def node_of(rel_path):
    """The folder a repository-relative path belongs to, or None when it is not code we graph."""
    parts = rel_path.split("/")
    if len(parts) < 2:
        return None
    if parts[0] == "platform":
        if len(parts) >= 4 and parts[1] == "backends":
            return "/".join(parts[:3])
        return "/".join(parts[:2])
    if parts[0] in NOT_CODE or parts[0].startswith("."):
        return None
    return parts[0]


def is_platform(node):
    return node.startswith("platform/")


def source_files(root):
    for top in sorted(os.listdir(root)):
        full = os.path.join(root, top)
        if not os.path.isdir(full) or top in NOT_CODE or top.startswith("."):
            continue
        for folder, dirs, files in os.walk(full):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root)


def collect_edges(root):
    """(from, to) -> list of "file:line" where the include is written."""
    edges = collections.defaultdict(list)
    nodes = set()
    for rel in source_files(root):
        src = node_of(rel)
        if src is None:
            continue
        nodes.add(src)
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
            text = f.read()
        for m in INCLUDE_RE.finditer(text):
            target = m.group(1)
            beside = os.path.normpath(os.path.join(os.path.dirname(rel), target))
            if os.path.exists(os.path.join(root, beside)):
                target = beside
            dst = node_of(target)
            if dst is None or dst == src:
                continue
            line = text.count("\n", 0, m.start()) + 1
            edges[(src, dst)].append(f"{rel}:{line}")
    return nodes, edges


def strongly_connected(nodes, edges):
    """Tarjan's algorithm; returns the components with more than one node."""
    succ = collections.defaultdict(list)
    for a, b in edges:
        succ[a].append(b)
    index, low, on_stack, stack, out = {}, {}, set(), [], []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(succ[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                out.append(sorted(comp))

    sys.setrecursionlimit(10000)
    for v in sorted(nodes):
        if v not in index:
            visit(v)
    return out


def declared_layers(root):
    """folder -> set of folders its plenquor_layer() declaration may include, following links."""
    text = ""
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in ("build", ".git"))
        if "CMakeLists.txt" in files:
            with open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8") as f:
                text += re.sub(r"#.*", "", f.read()) + "\n"
    folder_of_target = {}
    links = collections.defaultdict(set)
    for m in re.finditer(r"plenquor_layer\s*\(([^)]*)\)", text):
        words = m.group(1).split()
        if not words:
            continue
        folder = words[0]
        target = folder.replace("/", "_")
        folder_of_target[target] = folder
        deps = words[1 : words.index("LIBS")] if "LIBS" in words else words[1:]
        links[target].update(w for w in deps if w != "DEPS")
    for m in re.finditer(r"target_link_libraries\s*\(([^)]*)\)", text):
        words = m.group(1).split()
        if not words:
            continue
        links[words[0]].update(w for w in words[1:] if w not in ("PUBLIC", "INTERFACE", "PRIVATE"))

    def reach(target, seen):
        for dep in links.get(target, ()):
            if dep not in seen:
                seen.add(dep)
                reach(dep, seen)
        return seen

    allowed = {}
    for target, folder in folder_of_target.items():
        allowed[folder] = {folder_of_target[t] for t in reach(target, set()) if t in folder_of_target}
    return allowed


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    args = parser.parse_args()
    root = os.path.abspath(args.root)

    nodes, edges = collect_edges(root)
    succ = collections.defaultdict(set)
    for a, b in edges:
        succ[a].add(b)
    ordered = sorted(nodes, key=lambda n: (not is_platform(n), n))
    width = max(len(n) for n in ordered)
    print("Folder include graph (folder -> folders it includes, with the number of includes):")
    for n in ordered:
        outs = ", ".join(f"{d} ({len(edges[(n, d)])})" for d in sorted(succ[n], key=lambda d: (not is_platform(d), d)))
        print(f"  {n:<{width}} -> {outs or '-'}")

    errors, warnings = [], []

    for (a, b), where in sorted(edges.items()):
        if is_platform(a) and not is_platform(b):
            errors.append(f"{a} includes game code ({b}): " + ", ".join(where))

    allowed = declared_layers(root)
    for (a, b), where in sorted(edges.items()):
        if a in allowed and b not in allowed[a] and not (is_platform(a) and not is_platform(b)):
            errors.append(f"{a} includes {b}, which its CMake library does not link: " + ", ".join(where))

    for comp in strongly_connected(nodes, edges):
        inside = [f"{a} -> {b} ({edges[(a, b)][0]})" for (a, b) in sorted(edges) if a in comp and b in comp]
        text = "cycle among " + ", ".join(comp) + ":\n      " + "\n      ".join(inside)
        if any(is_platform(n) for n in comp) or ENFORCE_GAME_SIDE:
            errors.append(text)
        else:
            warnings.append(text + "\n    (not enforced yet: ENFORCE_GAME_SIDE in tools/include_graph.py)")

    for w in warnings:
        print("warning: " + w)
    for e in errors:
        print("error: " + e)
    if errors:
        return 1
    print("The folders stack one way." if not warnings else "platform/ stacks one way.")
    return 0


if __name__ == "__main__":
    sys.exit(main())

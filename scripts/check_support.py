"""What the build checks in scripts/ share: the cycles of a graph, the source files of the tree,
the rule that a public header is needed outside its owner, and (for their tests) running a check
over a small tree laid out in a scratch folder."""

import os
import re
import subprocess
import sys
import tempfile

SOURCE_SUFFIXES = (".h", ".hpp", ".inc", ".cpp", ".c")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def cycles(graph):
    """The strongly connected parts of a graph ({node: nodes it points at}) of more than one node,
    or of one node with an arrow to itself, each sorted, sorted."""
    index, low, stack, on, parts = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on.add(node)
        for nxt in sorted(graph.get(node, ())):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            part = []
            while True:
                top = stack.pop()
                on.discard(top)
                part.append(top)
                if top == node:
                    break
            if len(part) > 1 or node in graph.get(node, ()):
                parts.append(sorted(part))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return sorted(parts)


def project_files(root):
    """Every source file of the tree, outside build folders and hidden folders."""
    for here, dirs, files in os.walk(root):
        dirs[:] = sorted(
            d for d in dirs if not d.startswith(".") and not (here == root and d.startswith("build"))
        )
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(here, name)


def public_headers(owner, top):
    """The headers under a public folder (include/): {the name an include gives it, relative to
    the folder: (owner, path)}."""
    found = {}
    for here, _dirs, files in os.walk(top):
        for name in files:
            if name.endswith(SOURCE_SUFFIXES):
                path = os.path.join(here, name)
                found[os.path.relpath(path, top).replace(os.sep, "/")] = (owner, path)
    return found


def needless_public_headers(files, public, owner_of):
    """The public headers that only their owner needs: no file of another owner (or of none)
    includes one, and no public header that such a file needs includes one. public maps the name
    an include gives each public header to (its owner, its path); owner_of gives the owner of any
    file of the tree, or None. A header that only its owner uses belongs in the owner's source/
    folder, where nothing else can reach it. Returns the names of the needless headers, sorted."""
    named = {os.path.realpath(path): name for name, (_owner, path) in public.items()}
    needed = set()
    inside = {}
    for path in files:
        owner = owner_of(path)
        with open(path, encoding="utf-8", errors="replace") as f:
            headers = [h for h in INCLUDE.findall(f.read()) if h in public]
        for header in headers:
            if public[header][0] != owner:
                needed.add(header)
            else:
                own = named.get(os.path.realpath(path))
                if own is not None:
                    inside.setdefault(own, []).append(header)
    work = list(needed)
    while work:
        for header in inside.get(work.pop(), []):
            if header not in needed:
                needed.add(header)
                work.append(header)
    return sorted(name for name in public if name not in needed)


def run_over_tree(script, files, *arguments):
    """Writes the files ({path: text}; None writes nothing) into a scratch folder and runs the
    check there (script, then the arguments, then --root and the folder): its exit status and
    everything it printed."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            if text is None:
                continue
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run(
            [sys.executable, script, *arguments, "--root", root], capture_output=True, text=True
        )
        return done.returncode, done.stdout + done.stderr

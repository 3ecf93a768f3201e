"""What the build checks in scripts/ share: the cycles of a graph, and (for their tests) running a
check over a small tree laid out in a scratch folder."""

import os
import subprocess
import sys
import tempfile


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

#!/usr/bin/env python3
"""Fails when the layering of the sources is broken.

Reads the layer table (scripts/layers.txt: which files form each layer, which layers each may
include) and reports, one line each:
  - an #include of a file in a layer that the including file's layer may not include (an upward
    include, or Qt/SQLite outside the platform, which are layers of their own);
  - a C or C++ file that no line of the table claims;
  - a quoted #include that names no file of the tree;
  - a cycle among the layers, or a name the table uses without defining it;
  - a target_link_libraries() in a CMakeLists.txt that links a layer's library to one it may not
    include, or links a third-party target to a layer's library other than PRIVATE.
Exit status 0 when clean, 1 on a violation, 2 when the table cannot be read.

Usage: check_layers.py [--root DIR] [--table FILE]   (defaults: the repository, scripts/layers.txt)
"""
import argparse
import fnmatch
import os
import re
import sys

SOURCE_EXTENSIONS = (".h", ".hh", ".hpp", ".inc", ".c", ".cc", ".cpp", ".cxx")
INCLUDE_RE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
LINK_RE = re.compile(r"target_link_libraries\s*\(([^)]*)\)", re.S)
LINK_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "LINK_PUBLIC", "LINK_PRIVATE", "LINK_INTERFACE_LIBRARIES"}
# Third-party CMake targets carry their headers' include paths, so they stay out of public links.
THIRD_PARTY_TARGET_RE = re.compile(r"^(Qt6?|SQLite|PostgreSQL)::")


class TableError(Exception):
    pass


class Layer:
    def __init__(self, name, library, patterns, deps, line):
        self.name = name
        self.library = library  # CMake target, None, or "extern"
        self.patterns = patterns
        self.deps = deps
        self.line = line
        self.regexes = [pattern_regex(p) for p in patterns] if library != "extern" else []

    def matches(self, path):
        return any(r.fullmatch(path) for r in self.regexes)

    def matches_header(self, name):
        return any(fnmatch.fnmatchcase(name, p) for p in self.patterns)


def pattern_regex(pattern):
    """'*' stays inside one folder, '**' crosses folders, '?' is one character."""
    out = []
    i = 0
    while i < len(pattern):
        if pattern.startswith("**", i):
            out.append(".*")
            i += 2
        elif pattern[i] == "*":
            out.append("[^/]*")
            i += 1
        elif pattern[i] == "?":
            out.append("[^/]")
            i += 1
        else:
            out.append(re.escape(pattern[i]))
            i += 1
    return re.compile("".join(out))


def read_table(path):
    layers = []
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            cols = [c.strip() for c in line.split("|")]
            if len(cols) != 4 or not cols[0] or not cols[1] or not cols[2]:
                raise TableError(f"{path}:{number}: expected 'layer | library | files | may include'")
            name, library, files, deps = cols
            deps = [d for d in deps.split() if d != "-"]
            layers.append(Layer(name, None if library == "-" else library, files.split(), deps, number))
    return layers


def check_table(layers):
    """Duplicate names, unknown names and cycles; returns the error lines."""
    errors = []
    by_name = {}
    for layer in layers:
        if layer.name in by_name:
            errors.append(f"layer '{layer.name}' is defined twice (table lines {by_name[layer.name].line}, {layer.line})")
        by_name[layer.name] = layer
    for layer in layers:
        for dep in layer.deps:
            if dep not in by_name:
                errors.append(f"layer '{layer.name}' may include '{dep}', which the table does not define")
    if errors:
        return errors

    # Depth-first search; a layer met again while still on the path closes a cycle.
    state = {}
    path = []

    def visit(name):
        state[name] = "open"
        path.append(name)
        for dep in by_name[name].deps:
            if state.get(dep) == "open":
                cycle = path[path.index(dep):] + [dep]
                errors.append("layer cycle: " + " -> ".join(cycle))
            elif dep not in state:
                visit(dep)
        path.pop()
        state[name] = "done"

    for layer in layers:
        if layer.name not in state:
            visit(layer.name)
    return errors


def allowed_layers(layers):
    """For each layer: itself and everything its dependencies reach."""
    by_name = {l.name: l for l in layers}
    allowed = {}

    def reach(name):
        if name not in allowed:
            result = {name}
            for dep in by_name[name].deps:
                result |= reach(dep)
            allowed[name] = result
        return allowed[name]

    for layer in layers:
        reach(layer.name)
    return allowed


def walk(root, wanted):
    """Paths (relative, '/'-separated) of the tree's files for which wanted(name) holds; build trees
    and hidden folders are skipped."""
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if not d.startswith(".") and not d.startswith("build"))
        for name in sorted(files):
            if wanted(name):
                yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def layer_of(layers, path):
    owner = None
    for layer in layers:  # the last matching line wins
        if layer.matches(path):
            owner = layer
    return owner


def check_includes(root, layers, allowed):
    errors = []
    externals = [l for l in layers if l.library == "extern"]
    files = list(walk(root, lambda n: n.endswith(SOURCE_EXTENSIONS)))
    file_set = set(files)
    owners = {}
    for path in files:
        owners[path] = layer_of(layers, path)
        if owners[path] is None:
            errors.append(f"{path}: belongs to no layer (add it to a line of the layer table)")
    count = 0
    for path in files:
        owner = owners[path]
        if owner is None:
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, text in enumerate(f, 1):
                m = INCLUDE_RE.match(text)
                if not m:
                    continue
                count += 1
                quoted, name = m.group(1) == '"', m.group(2).strip()
                # Includes are written from the repository root; a quoted one may also be a
                # neighbour of the including file.
                target = None
                if name in file_set:
                    target = name
                elif quoted:
                    local = os.path.normpath(os.path.join(os.path.dirname(path), name)).replace(os.sep, "/")
                    if local in file_set:
                        target = local
                if target is not None:
                    layer = owners[target]
                elif quoted:
                    errors.append(f'{path}:{number}: includes "{name}", which is no file of the tree')
                    continue
                else:
                    layer = next((e for e in externals if e.matches_header(name)), None)
                    if layer is None:
                        continue  # the standard library or a test/benchmark framework
                if layer is None or layer.name in allowed[owner.name]:
                    continue
                shown = f'"{name}"' if quoted else f"<{name}>"
                errors.append(f"{path}:{number}: includes {shown} of layer '{layer.name}', "
                              f"which layer '{owner.name}' may not include")
    return errors, len(files), count


def check_links(root, layers, allowed):
    errors = []
    # A library may link a library one of whose layers one of its own layers may include.
    reach, layers_of = {}, {}
    for l in layers:
        if l.library not in (None, "extern"):
            reach.setdefault(l.library, set()).update(allowed[l.name])
            layers_of.setdefault(l.library, set()).add(l.name)
    for path in walk(root, lambda n: n == "CMakeLists.txt"):
        with open(os.path.join(root, path), encoding="utf-8") as f:
            text = f.read()
        for m in LINK_RE.finditer(text):
            line = text.count("\n", 0, m.start()) + 1
            words = [w for w in re.sub(r"#[^\n]*", "", m.group(1)).split()]
            if not words or words[0] not in reach:
                continue
            owner = words[0]
            mode = "PUBLIC"
            for word in words[1:]:
                if word in LINK_KEYWORDS:
                    mode = word
                elif word in reach:
                    if not layers_of[word] & reach[owner]:
                        errors.append(f"{path}:{line}: links {owner} to {word}, whose layers {owner}'s may not include")
                elif THIRD_PARTY_TARGET_RE.match(word) and mode not in ("PRIVATE", "LINK_PRIVATE"):
                    errors.append(f"{path}:{line}: links {word} to {owner} as {mode}; "
                                  "third-party targets are linked PRIVATE")
    return errors


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.dirname(here))
    parser.add_argument("--table", default=None)
    args = parser.parse_args(argv)
    table = args.table or os.path.join(args.root, "scripts", "layers.txt")
    try:
        layers = read_table(table)
    except (OSError, TableError) as e:
        print(f"check_layers: {e}", file=sys.stderr)
        return 2
    errors = check_table(layers)
    files = includes = 0
    if not errors:
        allowed = allowed_layers(layers)
        include_errors, files, includes = check_includes(args.root, layers, allowed)
        errors = include_errors + check_links(args.root, layers, allowed)
    for e in errors:
        print(e, file=sys.stderr)
    if errors:
        print(f"check_layers: {len(errors)} violation(s); the layer table is {table}", file=sys.stderr)
        return 1
    print(f"check_layers: {len(layers)} layers, {files} files, {includes} includes: no upward include")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

#!/usr/bin/env python3
"""Keeps the pages inside the layers of the subsystems.

The order of the subsystems and what each may use are read from the table
"Subsystems" of docs/architecture.md. Every .qml and .js file compiled from a
subsystem's resource files (the .qrc files its CMakeLists.txt builds) is a
page of that subsystem; a page may refer only to pages of the control kit
(client/qml/), of its own subsystem and of the subsystems it may use, directly
or through the ones they may use. A page refers to another by a resource path
in a string (an import, a component or a dialog to open) or by the type name
of a page file in a directory it imports. Each subsystem's CMakeLists.txt may
link only the libraries of subsystems it may use, and client/CMakeLists.txt
builds the subsystems in the table's order. No page is compiled by two
resource files.

Prints every reference across the layers with file and line and exits with 1
when there is one.
"""

import os
import posixpath
import re
import sys
import xml.etree.ElementTree as ElementTree

KIT = "qml"


def fail(message):
    print(message)
    sys.exit(1)


def read_layers(root):
    """The subsystems in building order and the direct 'May use' of each."""
    path = os.path.join(root, "docs", "architecture.md")
    with open(path, encoding="utf-8") as handle:
        lines = handle.read().splitlines()
    rows = []
    in_table = False
    for line in lines:
        if line.startswith("## "):
            in_table = line.strip() == "## Subsystems"
            continue
        if not in_table or not line.startswith("|"):
            continue
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        match = re.fullmatch(r"`client/(\w+)/`", cells[0])
        if not match:
            continue
        if len(cells) != 4:
            fail(f"docs/architecture.md: the row of {cells[0]} has {len(cells)} cells, not 4")
        rows.append((match.group(1), cells[3]))
    if not rows:
        fail("docs/architecture.md: no table of subsystems under '## Subsystems'")
    names = [name for name, _ in rows]
    order = []
    uses = {}
    for name, cell in rows:
        if "every subsystem above it" in cell:
            direct = list(order)
        else:
            # What stands in brackets explains; the names before it count.
            words = re.findall(r"[a-z]+", re.sub(r"\([^)]*\)", "", cell))
            direct = [word for word in words if word in names]
            for word in direct:
                if word not in order:
                    fail(f"docs/architecture.md: {name} may use {word}, which is not built before it")
        order.append(name)
        uses[name] = direct
    return order, uses


def closures(order, uses):
    """Each subsystem with itself and every subsystem it may use, directly or
    through another: the libraries it may link."""
    closure = {}
    for name in order:
        closure[name] = {name}
        for used in uses[name]:
            closure[name] |= closure[used]
    return closure


def strip_comments(text):
    """The text with // and /* */ comments blanked, strings kept, lines kept."""
    out = []
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


STRING = re.compile(r"\"((?:[^\"\\\n]|\\.)*)\"|'((?:[^'\\\n]|\\.)*)'")


def blank_strings(text):
    """The text with the insides of its strings blanked, offsets kept."""
    return STRING.sub(lambda m: m.group(0)[0] + " " * (len(m.group(0)) - 2) + m.group(0)[0], text)


def subsystem_cmake_files(root, order):
    """(subsystem, path, text) of each subsystem's CMakeLists.txt, in order."""
    for name in order:
        cmake = os.path.join(root, "client", name, "CMakeLists.txt")
        if os.path.exists(cmake):
            with open(cmake, encoding="utf-8") as handle:
                yield name, cmake, handle.read()


def read_resources(root, order):
    """Resource path -> list of (subsystem, source file) of every page file,
    and resource path -> the resource files compiling it."""
    pages = {}
    compiled = {}
    for name, cmake, text in subsystem_cmake_files(root, order):
        folder = os.path.dirname(cmake)
        files = []
        for token in re.findall(r"[^\s()]+\.qrc", text):
            token = token.replace("${CMAKE_CURRENT_SOURCE_DIR}/", "")
            qrc = os.path.normpath(os.path.join(folder, token))
            # A comment may name a resource file the library builds.
            if qrc not in files:
                files.append(qrc)
        for qrc in files:
            base = os.path.dirname(qrc)
            for resource in ElementTree.parse(qrc).getroot().iter("qresource"):
                prefix = resource.get("prefix", "/")
                for entry in resource.iter("file"):
                    source = os.path.normpath(os.path.join(base, entry.text.strip()))
                    alias = entry.get("alias") or entry.text.strip()
                    if not alias.endswith((".qml", ".js")):
                        continue
                    path = posixpath.normpath(posixpath.join("/", prefix, alias))
                    pages.setdefault(path, []).append((name, source))
                    compiled.setdefault(path, []).append(qrc)
    return pages, compiled


def read_links(root, order):
    """Subsystem -> [(line, linked subsystem)] of its target_link_libraries."""
    links = {}
    for name, _, text in subsystem_cmake_files(root, order):
        found = []
        for call in re.finditer(r"target_link_libraries\s*\(([^)]*)\)", text):
            line = text.count("\n", 0, call.start()) + 1
            for lib in re.findall(r"\btessarin_(\w+)", call.group(1)):
                if lib != name:
                    found.append((line, lib))
        links[name] = found
    return links


IMPORT_DIR = re.compile(r"^\s*import\s+\"([^\"]+)\"(?:\s+as\s+(\w+))?", re.M)
TYPE_USE = re.compile(r"(?<![\w.])((?:[A-Z]\w*\.)?[A-Z]\w*)\s*\{")
PROPERTY_TYPE = re.compile(r"\bproperty\s+((?:[A-Z]\w*\.)?[A-Z]\w*)\s+\w+")


def resolve_dir(current, target):
    if target.startswith("qrc:"):
        target = target[4:]
    if target.startswith("/"):
        return posixpath.normpath(target)
    return posixpath.normpath(posixpath.join(current, target))


def references(path, text, pages):
    """(line, text of the reference, resource path) of every page this page
    names."""
    text = strip_comments(text)
    current = posixpath.dirname(path)
    found = []

    def line_of(offset):
        return text.count("\n", 0, offset) + 1

    for match in STRING.finditer(text):
        value = match.group(1) if match.group(1) is not None else match.group(2)
        if not value.endswith((".qml", ".js")):
            continue
        candidates = [resolve_dir(current, value)]
        if not value.startswith(("qrc:", "/", ".")):
            # Page openers take paths below the pages' root.
            candidates.append(resolve_dir("/Dialogs", value))
        for candidate in candidates:
            if candidate in pages:
                found.append((line_of(match.start()), value, candidate))
                break

    if not path.endswith(".qml"):
        return found
    plain = [current]
    qualified = {}
    for match in IMPORT_DIR.finditer(text):
        target, qualifier = match.group(1), match.group(2)
        if target.endswith(".js"):
            continue
        directory = resolve_dir(current, target)
        if qualifier:
            qualified.setdefault(qualifier, []).append(directory)
        else:
            plain.insert(len(plain) - 1, directory)
    code = blank_strings(text)
    uses = [(m.start(), m.group(1)) for m in TYPE_USE.finditer(code)]
    uses += [(m.start(), m.group(1)) for m in PROPERTY_TYPE.finditer(code)]
    for offset, name in uses:
        if "." in name:
            qualifier, name = name.split(".", 1)
            directories = qualified.get(qualifier, [])
        else:
            directories = plain
        for directory in directories:
            candidate = posixpath.join(directory, name + ".qml")
            if candidate in pages:
                found.append((line_of(offset), name, candidate))
                break
    return found


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(__file__), "..", ".."))
    order, uses = read_layers(root)
    links_allowed = closures(order, uses)
    # Every page may use the control kit; the kit's own pages only what the
    # kit may use.
    allowed = {name: links_allowed[name] | ({KIT} if name != KIT else set()) for name in order}
    pages, compiled = read_resources(root, order)
    problems = []

    # Which of two resource files gives a page would depend on the order they
    # are registered in. (Pictures may stand in several: the kit's icon set
    # names the very files other libraries compile.)
    for path, files in sorted(compiled.items()):
        if len(files) > 1:
            shown = " and ".join(os.path.relpath(qrc, root) for qrc in files)
            problems.append(f"qrc:{path} is compiled twice, by {shown}")

    with open(os.path.join(root, "client", "CMakeLists.txt"), encoding="utf-8") as handle:
        built = re.search(r"set\(TESSARIN_SUBSYSTEMS([^)]*)\)", handle.read())
    if not built or built.group(1).split() != order:
        problems.append("client/CMakeLists.txt: TESSARIN_SUBSYSTEMS is not the order of the table "
                        "in docs/architecture.md")

    for name, links in read_links(root, order).items():
        for line, lib in links:
            if lib in order and lib not in links_allowed[name]:
                problems.append(f"client/{name}/CMakeLists.txt:{line}: links tessarin_{lib}, "
                                f"which {name} may not use")

    scanned = set()
    for path, owners in sorted(pages.items()):
        for owner, source in owners:
            if (owner, source) in scanned:
                continue
            scanned.add((owner, source))
            with open(source, encoding="utf-8") as handle:
                text = handle.read()
            shown = os.path.relpath(source, root)
            for line, named, target in references(path, text, pages):
                targets = {subsystem for subsystem, _ in pages[target]}
                if targets & allowed[owner]:
                    continue
                problems.append(f"{shown}:{line}: a page of {owner} refers to '{named}' "
                                f"(qrc:{target}, a page of {', '.join(sorted(targets))}), "
                                f"which {owner} may not use")
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print(f"{len(scanned)} page files of {len(order)} subsystems refer only to pages they may use")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Checks that the code only looks down the layers of cmake/layers.txt, and that the build names
what it builds.

    check_layers.py [--root DIR] [--table FILE] [--build-files]

Layers: every file under src/ belongs to one layer of the table, and every #include "..." of a
file names a header of its own layer or of a lower one. Build files (--build-files): the
CMakeLists.txt and .cmake files under src/, tests/, bench/ and fuzz/ gather no sources by
file(GLOB), include no OPTIONAL fragment, and change no target that another file makes; and every
.cpp under those folders is named by a build file, so that no source or test is left out unseen.

Each fault is printed as "path:line: message" and the exit status is 1; 0 when there is none.
"""

import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_SUFFIXES = ('.cpp', '.h')


class Layer:
    def __init__(self, rank, name, paths, targets, line):
        self.rank = rank
        self.name = name
        self.paths = paths
        self.targets = targets
        self.line = line


def read_table(path):
    """The layers of the table, lowest first. Raises ValueError on a malformed line."""
    layers = []
    with open(path, encoding='utf-8') as f:
        for number, text in enumerate(f, 1):
            text = text.strip()
            if not text or text.startswith('#'):
                continue
            fields = [field.strip() for field in text.split('|')]
            if len(fields) != 3 or not fields[0] or not fields[1]:
                raise ValueError(f'{path}:{number}: a layer is "name | folders or file stems | targets"')
            layers.append(Layer(len(layers), fields[0], fields[1].split(), fields[2].split(), number))
    return layers


class LayerMap:
    """Which layer a path under src/ belongs to: a file stem of the table first, then the longest
    folder of the table that holds the file."""

    def __init__(self, layers, src):
        self.stems = {}
        self.folders = {}
        self.faults = []
        for layer in layers:
            for p in layer.paths:
                p = p.strip('/')
                if os.path.isdir(os.path.join(src, p)):
                    self.folders[p] = layer
                else:
                    folder, stem = os.path.split(p)
                    d = os.path.join(src, folder)
                    if not os.path.isdir(d) or not any(os.path.splitext(n)[0] == stem for n in os.listdir(d)):
                        self.faults.append(f'layer {layer.name}: {p} is neither a folder nor the stem of a file')
                    self.stems[p] = layer

    def of(self, rel):
        stem = os.path.splitext(rel)[0]
        if stem in self.stems:
            return self.stems[stem]
        folder = os.path.dirname(rel)
        while True:
            if folder in self.folders:
                return self.folders[folder]
            if not folder:
                return None
            folder = os.path.dirname(folder)


def source_files(top):
    for dirpath, dirnames, filenames in os.walk(top):
        dirnames.sort()
        for name in sorted(filenames):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.join(dirpath, name)


def check_includes(root, table):
    src = os.path.join(root, 'src')
    faults = []
    try:
        layers = read_table(table)
    except ValueError as e:
        return [str(e)]
    layer_map = LayerMap(layers, src)
    table = os.path.relpath(table, root)
    faults += [f'{table}: {fault}' for fault in layer_map.faults]
    for path in source_files(src):
        rel = os.path.relpath(path, src)
        own = layer_map.of(rel)
        if own is None:
            faults.append(f'{path}:1: the folder of this file is in no layer of {table}')
            continue
        with open(path, encoding='utf-8', errors='replace') as f:
            for number, text in enumerate(f, 1):
                m = INCLUDE.match(text)
                if not m:
                    continue
                name = m.group(1)
                # Quoted includes are looked up beside the file first, then from src/.
                beside = os.path.normpath(os.path.join(os.path.dirname(path), name))
                if os.path.isfile(beside):
                    target = os.path.relpath(beside, src)
                elif os.path.isfile(os.path.join(src, name)):
                    target = os.path.normpath(name)
                else:
                    continue  # not a header of the program (a generated file, a library's)
                if target.startswith('..'):
                    faults.append(f'{path}:{number}: includes {name}, which is outside src/')
                    continue
                theirs = layer_map.of(target)
                if theirs is None:
                    faults.append(f'{path}:{number}: includes {name}, whose folder is in no layer of {table}')
                elif theirs.rank > own.rank:
                    faults.append(f'{path}:{number}: layer {own.name} includes {name} of layer {theirs.name}, '
                                  f'which lies above it ({table} lines {own.line} and {theirs.line})')
    return faults


# Commands that make a target, and the argument that names it.
MAKES = re.compile(r'\b(add_library|add_executable|add_custom_target|fl_core_library|fl_qt_library|fl_test|fl_bench'
                   r'|fl_fuzz_target)\s*\(\s*([A-Za-z0-9_.${}-]+)')
CHANGES = re.compile(r'\b(target_[a-z_]+|set_target_properties|add_dependencies)\s*\(\s*([A-Za-z0-9_.${}-]+)')
GLOB = re.compile(r'\bfile\s*\(\s*GLOB(_RECURSE)?\b', re.IGNORECASE)
OPTIONAL_INCLUDE = re.compile(r'\binclude\s*\([^)]*\bOPTIONAL\b', re.IGNORECASE)


def build_files(root, folders):
    for folder in folders:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, folder)):
            dirnames.sort()
            for name in sorted(filenames):
                if name == 'CMakeLists.txt' or name.endswith('.cmake'):
                    yield os.path.join(dirpath, name)


def strip_comment(line):
    return line.split('#', 1)[0]


def check_build_files(root, folders=('src', 'tests', 'bench', 'fuzz')):
    faults = []
    named = set()
    for path in build_files(root, folders):
        with open(path, encoding='utf-8') as f:
            lines = [strip_comment(line) for line in f]
        text = ''.join(lines)
        made = {m.group(2) for m in MAKES.finditer(text)}
        # A function of the file that makes targets (fl_fuzz_target) changes the targets it makes.
        made_patterns = [re.compile('^' + re.escape(t).replace(r'\$\{name\}', '.+') + '$') for t in made if '${' in t]
        for number, line in enumerate(lines, 1):
            if GLOB.search(line):
                faults.append(f'{path}:{number}: sources are gathered by file(GLOB); name them')
            if OPTIONAL_INCLUDE.search(line):
                faults.append(f'{path}:{number}: an OPTIONAL fragment; a folder states its sources in its own file')
            for m in CHANGES.finditer(line):
                target = m.group(2)
                if target in made or any(p.match(target) for p in made_patterns):
                    continue
                faults.append(f'{path}:{number}: {m.group(1)} changes {target}, which this file does not make')
        folder = os.path.dirname(path)
        for word in re.findall(r'[A-Za-z0-9_./${}-]+\.cpp', text):
            word = word.replace('${CMAKE_CURRENT_SOURCE_DIR}/', '')
            if word.startswith('${PROJECT_SOURCE_DIR}/'):
                named.add(os.path.normpath(os.path.join(root, word[len('${PROJECT_SOURCE_DIR}/'):])))
            elif '${' not in word:
                named.add(os.path.normpath(os.path.join(folder, word)))
            else:
                # fuzz_${name}.cpp and the like: every file the pattern can stand for.
                pattern = re.compile('^' + re.escape(os.path.normpath(os.path.join(folder, word)))
                                     .replace(r'\$\{name\}', '[A-Za-z0-9_]+') + '$')
                named.add(pattern)
    patterns = [n for n in named if not isinstance(n, str)]
    for folder in folders:
        for path in source_files(os.path.join(root, folder)):
            if not path.endswith('.cpp'):
                continue
            path = os.path.normpath(path)
            if '/fixtures/' in path.replace(os.sep, '/'):
                continue
            if path in named or any(p.match(path) for p in patterns):
                continue
            faults.append(f'{path}:1: no build file names this source, so it is not built')
    return faults


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument('--root', default=here, help='the source tree (default: this script\'s)')
    parser.add_argument('--table', help='the layer table (default: ROOT/cmake/layers.txt)')
    parser.add_argument('--build-files', action='store_true', help='check the build files instead of the includes')
    args = parser.parse_args(argv)
    root = os.path.normpath(args.root)
    if args.build_files:
        faults = check_build_files(root)
    else:
        faults = check_includes(root, args.table or os.path.join(root, 'cmake', 'layers.txt'))
    for fault in faults:
        print(fault)
    if faults:
        print(f'{len(faults)} fault(s)', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))

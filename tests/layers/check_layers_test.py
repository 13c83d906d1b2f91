"""Tests of scripts/check_layers.py on small source trees written by each test."""

import importlib.util
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

SCRIPT = os.environ.get('FL_CHECK_LAYERS') or os.path.join(os.path.dirname(__file__), '..', '..', 'scripts',
                                                           'check_layers.py')
_spec = importlib.util.spec_from_file_location('check_layers', SCRIPT)
check_layers = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(check_layers)

# Three layers; core/canvas is a layer of its own below the rest of core/, and low/qt one above high.
TABLE = """\
# lowest first
low      | low         | fl_low
canvas   | core/canvas | fl_canvas
core     | core        | fl_core
high     | high        | fl_high
low/qt   | low/qt      | fl_low_qt
"""


def write_tree(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'w', encoding='utf-8') as f:
            f.write(textwrap.dedent(text))


class Tree(unittest.TestCase):
    def tree(self, files, table=TABLE):
        d = tempfile.TemporaryDirectory()
        self.addCleanup(d.cleanup)
        base = {
            'cmake/layers.txt': table,
            'src/low/low.h': '',
            'src/core/canvas.h': '',
            'src/core/canvas.cpp': '',
            'src/core/song.h': '',
            'src/high/high.h': '',
            'src/low/qt/window.h': '',
        }
        base.update(files)
        write_tree(d.name, base)
        return d.name


class Includes(Tree):
    def faults(self, files, table=TABLE):
        root = self.tree(files, table)
        return [f.replace(root + os.sep, '') for f in
                check_layers.check_includes(root, os.path.join(root, 'cmake', 'layers.txt'))]

    def test_upward_includes_are_faults_with_file_and_line(self):
        rows = [
            # (file, its text, the fault expected or None)
            ('src/low/a.cpp', '#include "high/high.h"\n',
             'src/low/a.cpp:1: layer low includes high/high.h of layer high, which lies above it'),
            ('src/low/a.cpp', '// a comment\n#  include "../high/high.h"\n',
             'src/low/a.cpp:2: layer low includes ../high/high.h of layer high'),
            ('src/core/canvas.cpp', '#include "core/song.h"\n',
             'src/core/canvas.cpp:1: layer canvas includes core/song.h of layer core'),
            ('src/low/b.cpp', '#include "low/qt/window.h"\n',
             'src/low/b.cpp:1: layer low includes low/qt/window.h of layer low/qt'),
            ('src/high/h.cpp', '#include "low/low.h"\n#include "core/canvas.h"\n#include "high.h"\n', None),
            ('src/core/song.cpp', '#include "canvas.h"\n#include "core/song.h"\n#include <vector>\n', None),
            ('src/low/qt/window.cpp', '#include "high/high.h"\n#include "generated/not_here.h"\n', None),
        ]
        for path, text, expected in rows:
            with self.subTest(path=path, text=text):
                faults = self.faults({path: text})
                if expected is None:
                    self.assertEqual(faults, [])
                else:
                    self.assertEqual(len(faults), 1, faults)
                    self.assertTrue(faults[0].startswith(expected), faults[0])

    def test_files_and_table_lines_outside_the_layers_are_faults(self):
        faults = self.faults({'src/stray/x.cpp': '', 'src/low/c.cpp': '#include "stray/x.h"\n', 'src/stray/x.h': ''})
        self.assertEqual(sorted(f.split(': ')[1] for f in faults),
                         ['includes stray/x.h, whose folder is in no layer of cmake/layers.txt',
                          'the folder of this file is in no layer of cmake/layers.txt',
                          'the folder of this file is in no layer of cmake/layers.txt'])
        self.assertIn('low/nothing is neither a folder nor the stem of a file',
                      ' '.join(self.faults({}, TABLE + 'gone | low/nothing | fl_gone\n')))
        self.assertIn('a layer is', ' '.join(self.faults({}, 'low | low\n')))

    def test_the_command_prints_the_faults_and_fails(self):
        root = self.tree({'src/low/a.cpp': '#include "high/high.h"\n'})
        run = subprocess.run([sys.executable, SCRIPT, '--root', root], capture_output=True, text=True)
        self.assertEqual(run.returncode, 1)
        self.assertIn('src/low/a.cpp:1: layer low includes high/high.h', run.stdout)
        os.remove(os.path.join(root, 'src/low/a.cpp'))
        run = subprocess.run([sys.executable, SCRIPT, '--root', root], capture_output=True, text=True)
        self.assertEqual((run.returncode, run.stdout), (0, ''))


class BuildFiles(unittest.TestCase):
    def faults(self, cmake_text):
        d = tempfile.TemporaryDirectory()
        self.addCleanup(d.cleanup)
        write_tree(d.name, {'src/low/CMakeLists.txt': cmake_text, 'src/low/a.cpp': '', 'src/low/a.h': '',
                            'tests/low/fixtures/unbuilt.cpp': ''})
        return [f.replace(d.name + os.sep, '') for f in check_layers.check_build_files(d.name)]

    def test_faults_of_a_build_file(self):
        rows = [
            ('add_library(fl_low a.cpp)\ntarget_link_libraries(fl_low PUBLIC fl_base)\n', []),
            ('add_library(fl_low ${CMAKE_CURRENT_SOURCE_DIR}/a.cpp) # not file(GLOB x *.cpp)\n', []),
            ('file(GLOB s *.cpp)\nadd_library(fl_low a.cpp ${s})\n',
             ['src/low/CMakeLists.txt:1: sources are gathered by file(GLOB); name them']),
            ('add_library(fl_low a.cpp)\ninclude(more.cmake OPTIONAL)\n',
             ['src/low/CMakeLists.txt:2: an OPTIONAL fragment; a folder states its sources in its own file']),
            ('add_library(fl_low a.cpp)\ntarget_link_libraries(fl_high PUBLIC fl_low)\n',
             ['src/low/CMakeLists.txt:2: target_link_libraries changes fl_high, which this file does not make']),
            ('add_library(fl_low a.h)\n',
             ['src/low/a.cpp:1: no build file names this source, so it is not built']),
        ]
        for text, expected in rows:
            with self.subTest(text=text):
                self.assertEqual(self.faults(text), expected)


if __name__ == '__main__':
    unittest.main()

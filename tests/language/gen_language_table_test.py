#!/usr/bin/env python3
"""Tests of the line-table generator on small window text tables."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "scripts", "gen_language_table.py")

BLOCKS = """
| Order | Window | Window's role | Lines read over | First line | Last line | Lines |
|---|---|---|---|---|---|---|
| 1 | `frmOne` | first | 2 | 3 | 6 | 4 |
| 2 | `frmTwo` | second | 8 | 9 | 10 | 2 |
"""

LINES_ONE = """
| Line | Target | Default text |
|---|---|---|
| 3 | window caption | "One" |
| 4 | `lblMisc(2)` caption; `cmbList` emptied | "Key:" |
| 5 | `cmbList`: item appended; `cmbList`: selection set | "First" |
| 6 | message `str_Error` |  |
"""

LINES_TWO = """
| Line | Target | Default text |
|---|---|---|
| 9 | `Toolbar1` button 3 tool tip | "Save" |
| 10 | (read, not used) |  |
"""


class Generator(unittest.TestCase):
    def run_on(self, text):
        with tempfile.TemporaryDirectory() as folder:
            tables = os.path.join(folder, "tables.md")
            with open(tables, "w", encoding="utf-8") as f:
                f.write(text)
            out = os.path.join(folder, "out")
            result = subprocess.run([sys.executable, SCRIPT, tables, out], capture_output=True, text=True)
            files = {}
            if os.path.isdir(out):
                for name in sorted(os.listdir(out)):
                    with open(os.path.join(out, name), encoding="utf-8") as f:
                        files[name] = f.read()
            return result, files

    def test_writes_the_table_and_the_message_structs(self):
        result, files = self.run_on(BLOCKS + LINES_ONE + LINES_TWO)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(sorted(files), ["languagetable.inc", "messages.cpp", "messages.h"])
        table = files["languagetable.inc"]
        self.assertIn('{LanguageTargetKind::Caption, "lblMisc", 2, ""},  // 4', table)
        self.assertIn('{LanguageTargetKind::ListEmptied, "cmbList", -1, ""},  // 4', table)
        self.assertIn('{LanguageTargetKind::ItemAppended, "cmbList", 0, ""},  // 5', table)
        self.assertIn('{LanguageTargetKind::SelectionSet, "cmbList", 0, ""},  // 5', table)
        self.assertIn('{LanguageTargetKind::ToolbarButtonToolTip, "Toolbar1", 3, ""},  // 9', table)
        self.assertIn('{6, nullptr, {kLanguageTargets + ', table)
        self.assertIn('{"frmOne", 3, 6, {kLanguageLines + 0, 4}},', table)
        self.assertIn('{"frmTwo", 9, 10, {kLanguageLines + 4, 2}},', table)
        self.assertIn("struct frmOneMessages : MessageTexts {\n  std::string str_Error;", files["messages.h"])
        self.assertIn("X(frmOne) \\\n  X(frmTwo)\n", files["messages.h"])
        # The same tables give the same files.
        self.assertEqual(self.run_on(BLOCKS + LINES_ONE + LINES_TWO)[1], files)

    def test_stops_on_faults_of_the_tables(self):
        cases = [
            ("a block line without a row", BLOCKS + LINES_ONE.replace('| 6 | message `str_Error` |  |\n', '')
             + LINES_TWO, "line 6 of its block has no row"),
            ("a block line with two rows", BLOCKS + LINES_ONE + LINES_TWO + LINES_TWO, "has a second row"),
            ("a row outside every block", BLOCKS + LINES_ONE + LINES_TWO.replace("| 10 |", "| 11 |"),
             "line 11 lies outside every block"),
            ("a target of no known form", BLOCKS + LINES_ONE.replace("window caption", "window title") + LINES_TWO,
             "none of the known forms: window title"),
            ("an item appended to a list never emptied", BLOCKS + LINES_ONE.replace("`cmbList` emptied", "`lblOther` caption")
             + LINES_TWO, "which the block has not emptied"),
            ("a default text without quotes", BLOCKS + LINES_ONE.replace('"One"', "One") + LINES_TWO,
             "not in double quotes"),
        ]
        for name, text, message in cases:
            with self.subTest(name):
                result, files = self.run_on(text)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(message, result.stderr)
                self.assertEqual(files, {}, "nothing is written")


if __name__ == "__main__":
    unittest.main()

#!/usr/bin/env python3
"""Writes the built-in libraries of the scale tools and the tuner.

The program writes its 38 built-in scales into an empty scale library and its 22 built-in tunings
into an empty tunings library. Both sets are kept here, once, and turned into:

  data/My Scales/<name>              the scale files as the program writes them (58 lines, CR LF)
  data/My Tunings/<name>             the tuning files as the program writes them (8 lines, CR LF)
  src/tools/scales/builtinscales.inc the scale table the program writes from
  src/tools/tuner/builtintunings.inc the tuning table the program writes from

The build does not run this script: rerun it after changing a table and commit what it writes.
`--check` writes nothing and fails when a written file differs from what it would write.
"""
import argparse
import pathlib
import sys

# Name, the pattern texts of strings 5, 4, 3, 2, 1 and 0 (the lowest string first, as the program
# passes them), keywords. A digit 0-6 in a pattern text sets that position on its string; any other
# character sets nothing ("9": the string has no note).
SCALES = [
    ("Spanish", "013", "013", "023", "023", "13", "013", "spanish, classical, acoustic"),
    ("Major", "024", "024", "124", "124", "245", "9", "major, classical, acoustic, happy"),
    ("Natural Minor", "023", "023", "024", "02", "013", "0", "minor, classical, acoustic, depressing, sad"),
    ("Harmonic Minor", "023", "023", "024", "02", "0145", "9", "minor, classical, acoustic, happy"),
    ("Melodic Minor", "023", "024", "124", "02", "0245", "9", "melodic, happy, classical, acoustic"),
    ("Arabian", "024", "013", "1246", "235", "45", "9", "arabian, alternative"),
    ("Balinese", "013", "013", "235", "235", "9", "9", "balinese, alternative"),
    ("Byzantine", "014", "023", "1236", "245", "45", "9", "byzantine, alternative"),
    ("Diminished Scale HW", "0134", "124", "023", "0134", "235", "9", "diminished, alternative"),
    ("Diminished Scale WH", "023", "0134", "023", "9", "9", "9", "diminished, alternative"),
    ("East Indian Purvi", "014", "123", "123", "13", "45", "9", "indian, alternative"),
    ("Enigmatic", "014", "13", "0123", "13", "1345", "9", "enigmatic, alternative"),
    ("Harmonic Major", "024", "023", "124", "124", "14", "0", "major, happy, harmonic, acoustic, classical"),
    ("Hijaz", "014", "023", "023", "12", "013", "0", "hijaz, alternative"),
    ("Hungarian Gypsy", "024", "1234", "24", "13", "012", "0", "hungarian gypsy, alternative"),
    ("Hungarian Major", "034", "124", "02", "9", "9", "9", "hungarian major, alternative"),
    ("Hungarian Minor", "023", "123", "12", "9", "9", "9", "hungarian minor, alternative"),
    ("Neopolitan Major", "013", "024", "12", "9", "9", "9", "neopolitan major, alternative"),
    ("Oriental", "014", "014", "02", "9", "9", "9", "oriental, asian, alternative"),
    ("Persian", "014", "013", "12", "9", "9", "9", "persian, asian, alternative"),
    ("Whole Tone Scale", "024", "13", "0", "9", "9", "9", "whole tone, unusual, alternative"),
    ("Major Pentatonic", "024", "24", "2", "9", "9", "9", "major, pentatonic, happy, rock"),
    ("Minor Pentatonic", "023", "24", "2", "9", "9", "9", "minor, pentatonic, rock, funky"),
    ("Suspended Pentatonic", "02", "02", "02", "9", "9", "9", "suspended, pentatonic, rock"),
    ("Japanese In Sen Scale", "01", "02", "1", "9", "9", "9", "japanese, alternative"),
    ("2nd Mode of In Sen", "04", "14", "02", "9", "9", "9", "japanese, 2nd mode, alternative"),
    ("Dorian", "023", "024", "12", "9", "9", "9", "dorian, majorish"),
    ("Phrygian", "013", "023", "12", "9", "9", "9", "phrygian, horror"),
    ("Lydian", "024", "124", "12", "9", "9", "9", "lydian, majorish"),
    ("Mixolydian", "024", "024", "02", "9", "9", "9", "mixolydian, majorish, happy"),
    ("Locrian", "013", "013", "02", "9", "9", "9", "locrian, alternative"),
    ("Phrygian #6", "013", "024", "02", "9", "9", "9", "phrygian #6, alternative"),
    ("Lydian Augmented", "024", "134", "12", "9", "9", "9", "lydian, augmented, alternative"),
    ("Lydian Dominant", "024", "124", "02", "9", "9", "9", "lydian, dominant, alternative"),
    ("Fifth Mode", "024", "023", "02", "9", "9", "9", "fifth mode"),
    ("Locrian #2", "023", "013", "02", "9", "9", "9", "locrian #2"),
    ("Basic Pentatonic", "03", "02", "02", "02", "03", "03",
     "pentatonic, rock, blues, metal, punk, solo, electric, acoustic, alternative"),
    ("Blues Scale", "03", "012", "02", "023", "03", "03",
     "pentatonic, rock, blues, metal, punk, solo, electric, acoustic, alternative"),
]

# The open strings of every built-in scale, string 0 (the highest) to string 6.
SCALE_TUNINGS = [64, 59, 55, 50, 45, 40, 35]

# Name, string count, note index of the 7th string, then the 6th ... 1st string (12: the string's
# standard note).
TUNINGS = [
    ("Standard Tuning", 6, [12, 12, 12, 12, 12, 12, 12]),
    ("Dropped D", 6, [12, 10, 12, 12, 12, 12, 12]),
    ("Open A", 6, [12, 12, 12, 14, 14, 14, 12]),
    ("Open C", 6, [12, 8, 10, 10, 12, 13, 12]),
    ("Open C Minor", 6, [12, 8, 10, 10, 12, 13, 11]),
    ("Open D", 6, [12, 10, 12, 12, 11, 10, 10]),
    ("Open D Minor", 6, [12, 10, 12, 12, 10, 10, 10]),
    ("Open Dsus4", 6, [12, 10, 12, 12, 12, 10, 10]),
    ("Open E", 6, [12, 12, 14, 14, 13, 12, 12]),
    ("Open E Minor", 6, [12, 12, 14, 14, 12, 12, 12]),
    ("Open Esus11", 6, [12, 12, 12, 14, 12, 12, 12]),
    ("Open F", 6, [12, 13, 12, 10, 10, 13, 13]),
    ("Open G", 6, [12, 15, 14, 12, 12, 12, 10]),
    ("Alternate I", 6, [12, 12, 10, 12, 9, 10, 12]),
    ("Alternate II", 6, [12, 8, 10, 12, 14, 5, 15]),
    ("Alternate III", 6, [12, 8, 10, 12, 12, 12, 12]),
    ("Nashville", 6, [12, 24, 24, 24, 24, 12, 12]),
    ("Down a step", 6, [11, 11, 11, 11, 11, 11, 11]),
    ("Down 2 steps", 6, [10, 10, 10, 10, 10, 10, 10]),
    ("Up a step", 6, [13, 13, 13, 13, 13, 13, 13]),
    ("Up 2 steps", 6, [14, 14, 14, 14, 14, 14, 14]),
    ("6 String Bass", 6, [12, 7, 7, 7, 7, 8, 8]),
]


def number_line(value):
    """A number as the program prints it into its files: sign place, digits, a trailing blank."""
    return ("-" if value < 0 else " ") + str(abs(value)) + " "


def scale_cells(patterns):
    """cells[p][s] for positions 0-6 and strings 0-6 from the texts of strings 5, 4, 3, 2, 1, 0."""
    by_string = list(reversed(patterns))  # strings 0 to 5
    cells = [[False] * 7 for _ in range(7)]
    for s, text in enumerate(by_string):
        for p in range(7):
            cells[p][s] = str(p) in text
    cells[0][6] = True  # the seventh string of every built-in carries position 0 alone
    return cells


def scale_file(patterns, keywords):
    lines = [number_line(6)]
    cells = scale_cells(patterns)
    for p in range(7):
        for s in range(7):
            lines.append("1" if cells[p][s] else "0")
    lines += [number_line(t) for t in SCALE_TUNINGS]
    lines.append(keywords)
    return "".join(line + "\r\n" for line in lines)


def tuning_file(count, notes):
    return "".join(number_line(v) + "\r\n" for v in [count] + notes)


def cpp_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


HEADER = "// Generated by scripts/gen_scale_tools_data.py. Do not edit.\n"


def scales_inc():
    rows = []
    for name, *rest in SCALES:
        patterns, keywords = rest[:6], rest[6]
        rows.append("    {" + ", ".join(cpp_string(x) for x in [name] + patterns + [keywords]) + "},")
    return HEADER + "// Name, pattern texts of strings 5 to 0, keywords.\n" + "\n".join(rows) + "\n"


def tunings_inc():
    rows = []
    for name, count, notes in TUNINGS:
        rows.append("    {" + cpp_string(name) + ", " + str(count) + ", {" + ", ".join(map(str, notes)) + "}},")
    return HEADER + "// Name, string count, note indices of the 7th to the 1st string.\n" + "\n".join(rows) + "\n"


def outputs(root):
    files = {}
    for name, *rest in SCALES:
        files[root / "data" / "My Scales" / name] = scale_file(rest[:6], rest[6])
    for name, count, notes in TUNINGS:
        files[root / "data" / "My Tunings" / name] = tuning_file(count, notes)
    files[root / "src" / "tools" / "scales" / "builtinscales.inc"] = scales_inc()
    files[root / "src" / "tools" / "tuner" / "builtintunings.inc"] = tunings_inc()
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=str(pathlib.Path(__file__).resolve().parent.parent))
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    root = pathlib.Path(args.root)
    stale = []
    for path, text in outputs(root).items():
        data = text.encode("utf-8")
        if args.check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(path)
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
    for folder, names in ((root / "data" / "My Scales", {s[0] for s in SCALES}),
                          (root / "data" / "My Tunings", {t[0] for t in TUNINGS})):
        if folder.exists():
            stale += [p for p in folder.iterdir() if p.name not in names]
    if stale:
        for path in stale:
            print(f"out of date: {path}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

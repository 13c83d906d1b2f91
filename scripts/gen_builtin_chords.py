#!/usr/bin/env python3
"""Writes data/BuiltInChords.txt, the table of the 396 chords that the chord manager puts into an
empty chord library (Data/My Chords): twelve roots times thirty-three chord types, each one
six-string shape in the first position, the frets of strings 0 (high E) to 5 (low E).

Usage: gen_builtin_chords.py [OUTFILE]   (default: data/BuiltInChords.txt beside this script's folder)

Each shape is worked out from the chord type's interval set: every string gets the lowest fret,
counting from the open string, whose note is one of the chord's notes. A few chords leave one
string open where that rule would put a finger on the fourth fret; they are listed in
OPEN_INSTEAD_OF_FOURTH. The frets of the chords on A, C and F# are checked against the shapes
written out in CHECKS before anything is written; a difference stops the script.

The build does not run this script; its output is committed.
"""

import os
import sys

# Writing order of the roots, with their pitch classes (C = 0).
ROOTS = [("A", 9), ("A#", 10), ("B", 11), ("C", 0), ("C#", 1), ("D", 2), ("D#", 3), ("E", 4),
         ("F", 5), ("F#", 6), ("G", 7), ("G#", 8)]

# Writing order of the types within a root, with the semitones above the root that a shape may
# sound. "maj7-5" sounds exactly as "maj7" does: its shapes are those of maj7.
TYPES = [
    ("+", [0, 4, 8]),
    ("0", [0, 3, 6, 9]),
    ("11", [0, 2, 4, 5, 7, 10]),
    ("11-9", [0, 1, 4, 5, 7, 10]),
    ("13", [0, 2, 4, 5, 7, 9, 10]),
    ("6", [0, 4, 7, 9]),
    ("6 9", [0, 2, 4, 7, 9]),
    ("7", [0, 4, 7, 10]),
    ("7+5", [0, 4, 8, 10]),
    ("7+9", [0, 3, 4, 7, 10]),
    ("7+9-5", [0, 3, 4, 6, 10]),
    ("7-5", [0, 4, 6, 10]),
    ("7-9", [0, 1, 4, 7, 10]),
    ("7sus4", [0, 5, 7, 10]),
    ("9", [0, 2, 4, 7, 10]),
    ("9+5", [0, 2, 4, 8, 10]),
    ("9-5", [0, 2, 4, 6, 10]),
    ("m", [0, 3, 7]),
    ("m maj7", [0, 3, 7, 11]),
    ("m11", [0, 2, 3, 5, 7, 10]),
    ("m13", [0, 2, 3, 5, 7, 9, 10]),
    ("m6", [0, 3, 7, 9]),
    ("m7", [0, 3, 7, 10]),
    ("m7-5", [0, 3, 6, 10]),
    ("m9", [0, 2, 3, 7, 10]),
    ("m9-5", [0, 2, 3, 6, 10]),
    ("Maj", [0, 4, 7]),
    ("maj13", [0, 2, 4, 5, 7, 9, 11]),
    ("maj7", [0, 4, 7, 11]),
    ("maj7+5", [0, 4, 8, 11]),
    ("maj7-5", [0, 4, 7, 11]),
    ("maj9", [0, 2, 4, 7, 11]),
    ("sus4", [0, 5, 7]),
]

# Open notes of strings 0 to 5 in standard tuning, highest first.
OPEN_NOTES = [64, 59, 55, 50, 45, 40]

# Chords that keep one string open instead of fretting it at the fourth fret: chord -> string.
OPEN_INSTEAD_OF_FOURTH = {
    "A# 7sus4": 1,
    "A# sus4": 1,
    "B m": 2,
    "B sus4": 2,
    "D# m": 1,
    "D# Maj": 1,
    "D# sus4": 1,
    "F# 7sus4": 2,
    "F# sus4": 2,
}

# The frets of strings 0 to 5 of every type on the roots A, C and F#, in type order.
CHECKS = {
    "A": "1-2-2-3-0-1 2-1-2-1-0-2 0-0-0-0-0-0 0-2-0-0-0-0 0-0-0-0-0-0 0-2-2-2-0-0 0-0-2-2-0-0 "
         "0-2-0-2-0-0 1-2-0-3-0-1 0-1-0-2-0-0 3-1-0-1-0-3 3-2-0-1-0-3 0-2-0-2-0-0 0-3-0-0-0-0 "
         "0-0-0-2-0-0 1-0-0-3-0-1 3-0-0-1-0-3 0-1-2-2-0-0 0-1-1-2-0-0 0-0-0-0-0-0 0-0-0-0-0-0 "
         "0-1-2-2-0-0 0-1-0-2-0-0 3-1-0-1-0-3 0-0-0-2-0-0 3-0-0-1-0-3 0-2-2-2-0-0 0-0-1-0-0-0 "
         "0-2-1-2-0-0 1-2-1-3-0-1 0-2-1-2-0-0 0-0-1-2-0-0 0-3-2-0-0-0",
    "C": "0-1-1-2-3-0 2-1-2-1-0-2 0-1-0-0-1-0 0-1-0-2-1-0 0-1-0-0-0-0 0-1-0-2-0-0 0-1-0-0-0-0 "
         "0-1-0-2-1-0 0-1-1-2-1-0 0-1-0-1-1-0 0-1-3-1-1-0 0-1-3-2-1-0 0-1-0-2-1-0 1-1-0-3-1-1 "
         "0-1-0-0-1-0 0-1-1-0-1-0 0-1-3-0-1-0 3-1-0-1-3-3 3-0-0-1-2-3 1-1-0-0-1-1 1-1-0-0-0-1 "
         "3-1-0-1-0-3 3-1-0-1-1-3 2-1-3-1-1-2 3-1-0-0-1-3 2-1-3-0-1-2 0-1-0-2-3-0 0-0-0-0-0-0 "
         "0-0-0-2-2-0 0-0-1-2-2-0 0-0-0-2-2-0 0-0-0-0-2-0 1-1-0-3-3-1",
    "F#": "2-3-3-0-1-2 2-1-2-1-0-2 0-0-1-2-1-0 0-0-0-2-1-0 0-0-1-1-1-0 2-2-3-1-1-2 2-2-1-1-1-2 "
          "0-2-3-2-1-0 0-3-3-0-1-0 0-2-2-2-0-0 0-1-2-2-0-0 0-1-3-2-1-0 0-2-0-2-1-0 0-0-0-2-2-0 "
          "0-2-1-2-1-0 0-3-1-0-1-0 0-1-1-2-1-0 2-2-2-4-0-2 1-2-2-3-0-1 0-0-1-2-0-0 0-0-1-1-0-0 "
          "2-2-2-1-0-2 0-2-2-2-0-0 0-1-2-2-0-0 0-2-1-2-0-0 0-1-1-2-0-0 2-2-3-4-1-2 1-0-1-1-1-1 "
          "1-2-3-3-1-1 1-3-3-0-1-1 1-2-3-3-1-1 1-2-1-3-1-1 2-0-0-4-2-2",
}


def shape(root_class, intervals, name):
    frets = []
    for open_note in OPEN_NOTES:
        fret = next(f for f in range(12) if (open_note + f - root_class) % 12 in intervals)
        frets.append(fret)
    string = OPEN_INSTEAD_OF_FOURTH.get(name)
    if string is not None:
        if frets[string] != 4:
            raise SystemExit(f"{name}: string {string} is not on the fourth fret")
        frets[string] = 0
    if max(frets) > 4:
        raise SystemExit(f"{name}: a fret above 4")
    return frets


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "BuiltInChords.txt")
    chords = []
    for root, root_class in ROOTS:
        for kind, intervals in TYPES:
            name = f"{root} {kind}"
            chords.append((name, shape(root_class, intervals, name)))
    if len(chords) != 396:
        raise SystemExit("not 396 chords")
    for root, expected in CHECKS.items():
        got = [frets for name, frets in chords if name.split(" ", 1)[0] == root]
        want = [[int(f) for f in s.split("-")] for s in expected.split()]
        for (kind, _), g, w in zip(TYPES, got, want):
            if g != w:
                raise SystemExit(f"{root} {kind}: worked out {g}, checked {w}")
    lines = ["# The chords written into an empty chord library, in writing order: the name, a tab,",
             "# then the frets of strings 0 (highest) to 5. Written by scripts/gen_builtin_chords.py."]
    lines += [name + "\t" + " ".join(str(f) for f in frets) for name, frets in chords]
    with open(out, "w", newline="\n", encoding="ascii") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()

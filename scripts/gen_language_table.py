#!/usr/bin/env python3
"""Generates the language loader's line table from the window text tables.

Usage: gen_language_table.py TABLES... OUTDIR

TABLES are markdown files. They hold one block table (its header names the columns
"Window", "First line" and "Last line": one row per window, in the order in which the loader
tests window names) and the window text tables (header "Line | Target | Default text": one row
per line of the language file). OUTDIR receives:

  languagetable.inc  the blocks, their lines, each line's targets in order and its design text
  messages.h/.cpp    one struct per window holding its message texts

The script stops, writing nothing, when a block line has no row or more than one, when a row
lies outside every block, or when a target is in none of the forms the loader knows.
The build does not run this script; its output is committed.
"""

import os
import re
import sys

# Design texts that the windows carry differently from the text tables. The two slide-into
# buttons have their tips the wrong way round there (button 39 is the one that sets "Slide Into
# Down"), and one instruction has a typing error. Each entry: line -> (text in the table, text used).
DESIGN_TEXT_MENDS = {
    708: ("Slide Into Up", "Slide Into Down"),
    709: ("Slide Into Down", "Slide Into Up"),
    1554: ("Which tracks would you like to tranpose?", "Which tracks would you like to transpose?"),
}

# The value box reads these lines itself; no window block may hold them.
VALUE_BOX_LINES = (1622, 1624)
FILE_LINES = 1640


class TableError(Exception):
    pass


def split_row(line):
    """Cells of a markdown table row, without the outer pipes, stripped."""
    text = line.strip()
    if not (text.startswith("|") and text.endswith("|")):
        return None
    return [cell.strip() for cell in text[1:-1].split("|")]


def is_rule(cells):
    return all(re.fullmatch(r":?-+:?", c) for c in cells if c) and any(cells)


def read_tables(paths):
    """Yields (path, line number, header cells, row cells) for every table row of the files."""
    for path in paths:
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        header = None
        for number, line in enumerate(lines, 1):
            cells = split_row(line)
            if cells is None:
                header = None
                continue
            if header is None:
                header = cells
                continue
            if is_rule(cells):
                continue
            yield path, number, header, cells


def name_in_ticks(cell):
    m = re.fullmatch(r"`([A-Za-z_][A-Za-z0-9_]*)`", cell)
    return m.group(1) if m else None


def parse_blocks(rows):
    blocks = []
    for path, number, header, cells in rows:
        if "Window" not in header or "First line" not in header or "Last line" not in header:
            continue
        where = f"{path}:{number}"
        if len(cells) != len(header):
            raise TableError(f"{where}: block row has {len(cells)} cells, the header {len(header)}")
        window = name_in_ticks(cells[header.index("Window")])
        if window is None:
            raise TableError(f"{where}: no window name in backticks")
        try:
            first = int(cells[header.index("First line")])
            last = int(cells[header.index("Last line")])
        except ValueError:
            raise TableError(f"{where}: first or last line is not a number")
        if first > last:
            raise TableError(f"{where}: {window} ends before it begins")
        blocks.append({"window": window, "first": first, "last": last, "where": where, "lines": {}})
    if not blocks:
        raise TableError("no block table found")
    names = [b["window"] for b in blocks]
    for name in names:
        if names.count(name) > 1:
            raise TableError(f"window {name} owns more than one block")
    ordered = sorted(blocks, key=lambda b: b["first"])
    for a, b in zip(ordered, ordered[1:]):
        if b["first"] <= a["last"]:
            raise TableError(f"blocks of {a['window']} and {b['window']} overlap")
    for b in blocks:
        if b["first"] <= VALUE_BOX_LINES[1] and b["last"] >= VALUE_BOX_LINES[0]:
            raise TableError(f"block of {b['window']} holds the value box lines")
        if b["last"] > FILE_LINES:
            raise TableError(f"block of {b['window']} ends after line {FILE_LINES}")
    return blocks


ELEMENT = r"`([A-Za-z_][A-Za-z0-9_]*)(?:\((\d+)\))?`"
NAME = r"`([A-Za-z_][A-Za-z0-9_]*)`"
MESSAGE = r"`((?:str|lngstr)_[A-Za-z0-9_]+)`"

# (kind, pattern); the groups give control, index and message as each kind needs.
TARGET_FORMS = [
    ("WindowCaption", r"window caption"),
    ("CaptionFromMessage", ELEMENT + r" caption, from message " + MESSAGE),
    ("Caption", ELEMENT + r" caption"),
    ("ToolTip", ELEMENT + r" tool tip"),
    ("ToolbarButtonToolTip", NAME + r" button (\d+) tool tip"),
    ("TabCaption", NAME + r" tab (\d+) caption"),
    ("NumberedTabCaptions", NAME + r' tab 1 to tab (\d+) captions: the line followed by " 1" to " (\d+)"'),
    ("ListEmptied", NAME + r" emptied"),
    ("ItemAppended", NAME + r": item(?: (\d+))? appended"),
    ("SelectionSet", NAME + r": selection set"),
    ("Message", r"message " + MESSAGE),
    ("TipText", r"`TipTexts\((\d+)\)`"),
    ("ReadNotUsed", r"\(read, not used\)"),
]

TIP_TEXT_ELEMENTS = 17  # the last element is never filled


def parse_target(text, where, lists, messages):
    """One target cell part -> dict(kind, control, index, message)."""
    for kind, pattern in TARGET_FORMS:
        m = re.fullmatch(pattern, text)
        if not m:
            continue
        t = {"kind": kind, "control": "", "index": -1, "message": ""}
        if kind in ("Caption", "ToolTip"):
            t["control"] = m.group(1)
            t["index"] = int(m.group(2)) if m.group(2) is not None else -1
        elif kind == "CaptionFromMessage":
            t["control"] = m.group(1)
            t["index"] = int(m.group(2)) if m.group(2) is not None else -1
            t["message"] = m.group(3)
            if m.group(3) not in messages:
                raise TableError(f"{where}: caption from {m.group(3)}, which the block has not filled")
        elif kind in ("ToolbarButtonToolTip", "TabCaption"):
            t["control"] = m.group(1)
            t["index"] = int(m.group(2))
            if t["index"] < 1:
                raise TableError(f"{where}: buttons and tabs count from 1")
        elif kind == "NumberedTabCaptions":
            if m.group(2) != m.group(3):
                raise TableError(f"{where}: tab range and appended numbers differ")
            t["control"] = m.group(1)
            t["index"] = int(m.group(2))
        elif kind == "ListEmptied":
            t["control"] = m.group(1)
            lists[m.group(1)] = 0
        elif kind == "ItemAppended":
            name = m.group(1)
            if name not in lists:
                raise TableError(f"{where}: item appended to {name}, which the block has not emptied")
            position = lists[name]
            if m.group(2) is not None and int(m.group(2)) != position:
                raise TableError(f"{where}: item {m.group(2)} of {name} would be item {position}")
            t["control"] = name
            t["index"] = position
            lists[name] = position + 1
        elif kind == "SelectionSet":
            name = m.group(1)
            if lists.get(name, 0) == 0:
                raise TableError(f"{where}: selection set in {name}, which holds no item appended")
            t["control"] = name
            t["index"] = 0
        elif kind == "Message":
            t["control"] = m.group(1)
            messages.add(m.group(1))
        elif kind == "TipText":
            t["index"] = int(m.group(1))
            if not 0 <= t["index"] < TIP_TEXT_ELEMENTS - 1:
                raise TableError(f"{where}: TipTexts({t['index']}) cannot be filled")
        return t
    raise TableError(f"{where}: target in none of the known forms: {text}")


def parse_design_text(cell, targets, where):
    if cell == "":
        return None
    numbered = [t for t in targets if t["kind"] == "NumberedTabCaptions"]
    if numbered:
        m = re.fullmatch(r'"(.*) 1" to "(.*) (\d+)"', cell)
        if not m or m.group(1) != m.group(2) or int(m.group(3)) != numbered[0]["index"]:
            raise TableError(f"{where}: numbered tab captions need a text of the form \"X 1\" to \"X n\"")
        return m.group(1)
    m = re.fullmatch(r'"(.*)"', cell)
    if not m:
        raise TableError(f"{where}: default text is not in double quotes: {cell}")
    return m.group(1)


def parse_lines(rows, blocks):
    for path, number, header, cells in rows:
        if header[:3] != ["Line", "Target", "Default text"] or len(header) != 3:
            continue
        where = f"{path}:{number}"
        if len(cells) != 3:
            raise TableError(f"{where}: row has {len(cells)} cells, not 3")
        try:
            line = int(cells[0])
        except ValueError:
            raise TableError(f"{where}: line is not a number: {cells[0]}")
        block = next((b for b in blocks if b["first"] <= line <= b["last"]), None)
        if block is None:
            raise TableError(f"{where}: line {line} lies outside every block")
        if line in block["lines"]:
            raise TableError(f"{where}: line {line} has a second row (first at {block['lines'][line]['where']})")
        block["lines"][line] = {"where": where, "target": cells[1], "default": cells[2]}

    for b in blocks:
        missing = [n for n in range(b["first"], b["last"] + 1) if n not in b["lines"]]
        if missing:
            raise TableError(f"{b['window']}: line {missing[0]} of its block has no row")
        lists, messages = {}, set()
        parsed = []
        for n in range(b["first"], b["last"] + 1):
            row = b["lines"][n]
            where = row["where"]
            targets = [parse_target(part.strip(), where, lists, messages) for part in row["target"].split(";")]
            if any(t["kind"] == "ReadNotUsed" for t in targets) and len(targets) > 1:
                raise TableError(f"{where}: a line read and not used has no other target")
            if any(t["kind"] == "TipText" for t in targets) and b["window"] != "frmMain":
                raise TableError(f"{where}: only the main window fills TipTexts")
            design = parse_design_text(row["default"], targets, where)
            if n in DESIGN_TEXT_MENDS:
                expected, mended = DESIGN_TEXT_MENDS[n]
                if design != expected:
                    raise TableError(f"{where}: design text mend expects {expected!r}, the table has {design!r}")
                design = mended
            parsed.append({"line": n, "design": design, "targets": targets})
        b["parsed"] = parsed
        b["messages"] = sorted({t["control"] for p in parsed for t in p["targets"] if t["kind"] == "Message"})


def c_string(text):
    out = []
    for ch in text.encode("utf-8"):
        c = chr(ch)
        if c == '"' or c == "\\":
            out.append("\\" + c)
        elif 0x20 <= ch < 0x7F:
            out.append(c)
        else:
            out.append(f"\\x{ch:02x}\"\"")
    return '"' + "".join(out) + '"'


HEADER = "// Generated by scripts/gen_language_table.py from the window text tables. Do not edit.\n"


def write_table(blocks, outdir):
    targets, lines = [], []
    out = [HEADER,
           "// Included by language/languagetable.cpp inside namespace fl.\n",
           "// The blocks in the order in which the loader tests window names; for every line of a block",
           "// its design text (nullptr: none) and its targets in the order the line fills them.\n"]
    target_lines, line_lines, block_lines = [], [], []
    for b in blocks:
        first_line = len(line_lines)
        for p in b["parsed"]:
            first_target = len(target_lines)
            for t in p["targets"]:
                target_lines.append(
                    f"    {{LanguageTargetKind::{t['kind']}, {c_string(t['control'])}, {t['index']}, "
                    f"{c_string(t['message'])}}},  // {p['line']}")
            design = "nullptr" if p["design"] is None else c_string(p["design"])
            line_lines.append(
                f"    {{{p['line']}, {design}, {{kLanguageTargets + {first_target}, {len(p['targets'])}}}}},")
        block_lines.append(
            f"    {{{c_string(b['window'])}, {b['first']}, {b['last']}, "
            f"{{kLanguageLines + {first_line}, {len(b['parsed'])}}}}},")
    out.append("inline constexpr LanguageTarget kLanguageTargets[] = {")
    out += target_lines
    out.append("};\n")
    out.append("inline constexpr LanguageLine kLanguageLines[] = {")
    out += line_lines
    out.append("};\n")
    out.append("inline constexpr LanguageBlock kLanguageBlocks[] = {")
    out += block_lines
    out.append("};")
    with open(os.path.join(outdir, "languagetable.inc"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out) + "\n")


def write_messages(blocks, outdir):
    h = [HEADER.rstrip("\n"),
         "#pragma once",
         "// One struct per window of the language table with the window's message texts, empty until",
         "// the loader fills them. A window class derives from its struct, so its code reads the texts",
         "// under their own names (str_Error) and the loader finds them by key.",
         "#include <span>",
         "#include <string>",
         "#include <string_view>",
         "",
         '#include "language/messagetexts.h"',
         "",
         "// X(window) for every window of the language table, in table order.",
         "#define FL_LANGUAGE_WINDOWS(X) \\"]
    for i, b in enumerate(blocks):
        h.append(f"  X({b['window']})" + (" \\" if i + 1 < len(blocks) else ""))
    h += ["", "namespace fl {", ""]
    cpp = [HEADER.rstrip("\n"), '#include "language/generated/messages.h"', "", "namespace fl {", ""]
    for b in blocks:
        s = b["window"] + "Messages"
        h.append(f"struct {s} : MessageTexts {{")
        for key in b["messages"]:
            h.append(f"  std::string {key};")
        h.append(f'  static constexpr std::string_view kLanguageWindow = "{b["window"]}";')
        h.append("  std::string_view languageWindow() const override { return kLanguageWindow; }")
        h.append("  std::span<const std::string_view> messageKeys() const override;")
        h.append("")
        h.append(" protected:")
        h.append("  std::string* messageField(std::string_view key) override;")
        h.append("};")
        h.append("")
        keys = b["messages"]
        if keys:
            cpp.append(f"static constexpr std::string_view k{s}Keys[] = {{")
            cpp += [f'    "{k}",' for k in keys]
            cpp.append("};")
            cpp.append(f"static constexpr std::string {s}::*k{s}Fields[] = {{")
            cpp += [f"    &{s}::{k}," for k in keys]
            cpp.append("};")
            cpp.append(f"std::span<const std::string_view> {s}::messageKeys() const {{ return k{s}Keys; }}")
            cpp.append(f"std::string* {s}::messageField(std::string_view key) {{")
            cpp.append(f"  return FindMessageField(*this, k{s}Keys, k{s}Fields, key);")
            cpp.append("}")
        else:
            cpp.append(f"std::span<const std::string_view> {s}::messageKeys() const {{ return {{}}; }}")
            cpp.append(f"std::string* {s}::messageField(std::string_view) {{ return nullptr; }}")
        cpp.append("")
    h.append("}  // namespace fl")
    cpp.append("}  // namespace fl")
    with open(os.path.join(outdir, "messages.h"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(h) + "\n")
    with open(os.path.join(outdir, "messages.cpp"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(cpp) + "\n")


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    *paths, outdir = argv[1:]
    try:
        rows = list(read_tables(paths))
        blocks = parse_blocks(rows)
        parse_lines(rows, blocks)
    except (TableError, OSError) as e:
        sys.stderr.write(f"gen_language_table: {e}\n")
        return 1
    os.makedirs(outdir, exist_ok=True)
    write_table(blocks, outdir)
    write_messages(blocks, outdir)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

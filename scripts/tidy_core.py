#!/usr/bin/env python3
"""Runs clang-tidy (the checks of .clang-tidy) on the core sources: the files under src/ that the
build compiles without Qt, as build/compile_commands.json lists them.

    tidy_core.py [BUILD_DIR] [--all] [--jobs N]

The whole core takes about half an hour of processor time, too long for every test run on a
machine of two cores. So by default only the core sources changed since this work left main are
checked: the files that differ between the merge base of HEAD and main and the working tree, and
the new files not yet added. On main itself (HEAD is main) that is what the last commit brought,
for a merge the whole merged branch. A changed header is checked through one core source that
includes it (its own .cpp where there is one). --all (or FL_TIDY_ALL=1) checks every core source.

Exit status 1 when clang-tidy reports anything, 2 when it cannot run; 0 otherwise, also when no
core source changed.
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..'))


def git(*args):
    result = subprocess.run(['git', '-C', ROOT, *args], capture_output=True, text=True)
    return result.stdout.strip() if result.returncode == 0 else None


def core_sources(build_dir):
    """The absolute paths of the sources under src/ compiled without Qt, in name order."""
    with open(os.path.join(build_dir, 'compile_commands.json'), encoding='utf-8') as f:
        entries = json.load(f)
    src = os.path.join(ROOT, 'src') + os.sep
    core = set()
    for e in entries:
        path = os.path.normpath(os.path.join(e['directory'], e['file']))
        command = e.get('command') or ' '.join(e.get('arguments', []))
        if path.startswith(src) and 'qt6' not in command.lower():
            core.add(path)
    return sorted(core)


def changed_files():
    """The files changed since this work left main, relative to ROOT; None when git cannot say."""
    main = next((r for r in ('main', 'origin/main') if git('rev-parse', '--verify', '-q', r)), None)
    head = git('rev-parse', 'HEAD')
    if main is None or head is None:
        return None
    if head == git('rev-parse', main):
        base = git('rev-parse', '-q', '--verify', 'HEAD^')
        if base is None:
            return []
    else:
        base = git('merge-base', 'HEAD', main)
        if base is None:
            return None
    listed = git('diff', '--name-only', '--diff-filter=d', base) or ''
    untracked = git('ls-files', '--others', '--exclude-standard', 'src') or ''
    return sorted(set(listed.split()) | set(untracked.split()))


INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def includes_of(path):
    """The quoted includes of a file, as paths relative to ROOT (src/...)."""
    with open(path, encoding='utf-8', errors='replace') as f:
        return {'src/' + name for name in INCLUDE.findall(f.read())}


def sources_to_check(core, changed):
    """The core sources that cover the changed files: each changed .cpp itself, and for a changed
    header its own .cpp or else the first core source that includes it, directly or through other
    headers."""
    chosen = set()
    core_set = set(core)
    included_by = {}  # header -> the files under src/ that include it
    for folder, _, names in os.walk(os.path.join(ROOT, 'src')):
        for n in names:
            if n.endswith(('.h', '.cpp')):
                path = os.path.join(folder, n)
                for header in includes_of(path):
                    included_by.setdefault(header, []).append(os.path.relpath(path, ROOT))
    for name in changed:
        path = os.path.join(ROOT, name)
        if path in core_set:
            chosen.add(path)
            continue
        if not (name.startswith('src/') and name.endswith('.h')):
            continue
        own = path[:-2] + '.cpp'
        if own in core_set:
            chosen.add(own)
            continue
        seen, todo = {name}, [name]
        while todo:
            includers = sorted(included_by.get(todo.pop(0), []))
            source = next((i for i in includers if os.path.join(ROOT, i) in core_set), None)
            if source is not None:
                chosen.add(os.path.join(ROOT, source))
                break
            for i in includers:
                if i.endswith('.h') and i not in seen:
                    seen.add(i)
                    todo.append(i)
    return sorted(chosen)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('build_dir', nargs='?', default=os.path.join(ROOT, 'build'))
    parser.add_argument('--all', action='store_true', default=os.environ.get('FL_TIDY_ALL') == '1')
    parser.add_argument('--jobs', type=int, default=2)
    args = parser.parse_args()

    runner = shutil.which('run-clang-tidy')
    if runner is None or shutil.which('clang-tidy') is None:
        print('tidy: clang-tidy is not installed (scripts/install-deps installs it)', file=sys.stderr)
        return 2
    build_dir = os.path.abspath(args.build_dir)
    if not os.path.isfile(os.path.join(build_dir, 'compile_commands.json')):
        print(f'tidy: {build_dir}/compile_commands.json is missing: configure the build first', file=sys.stderr)
        return 2
    core = core_sources(build_dir)
    if args.all:
        files = core
    else:
        changed = changed_files()
        if changed is None:
            print('tidy: git cannot say what changed since main; run with --all to check every core source',
                  file=sys.stderr)
            return 2
        files = sources_to_check(core, changed)
    if not files:
        print('tidy: no core source changed since main')
        return 0
    print(f'tidy: checking {len(files)} of {len(core)} core sources', flush=True)
    patterns = ['^' + re.escape(f) + '$' for f in files]
    result = subprocess.run([runner, '-quiet', '-p', build_dir, f'-j{args.jobs}', *patterns],
                            cwd=ROOT, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    # run-clang-tidy prints each command and clang-tidy's count of suppressed warnings; only what
    # the checks found is worth reading.
    plain = re.sub(r'\x1b\[[0-9;]*m', '', result.stdout)
    report = [line for line in plain.splitlines()
              if not re.match(r'^(clang-tidy|\S*clang-tidy-\d+) |^\d+ warnings? generated|^Suppressed \d+ warnings'
                              r'|^Use -header-filter|^Running clang-tidy|^Enabled checks|^\s*$', line)]
    if result.returncode != 0:
        print('\n'.join(report))
        print('tidy: clang-tidy reported faults in the core sources (see above)', file=sys.stderr)
        return 1
    print('tidy: no findings')
    return 0


if __name__ == '__main__':
    sys.exit(main())

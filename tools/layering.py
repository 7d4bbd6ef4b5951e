#!/usr/bin/env python3
"""Fails when a product file includes a folder its layer may not use (tools/layers.txt).

Usage: tools/layering.py [PROJECT_ROOT]
Prints each offending include as FILE:LINE: "included" (folder -> folder) and exits 1."""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
rules = {}
for number, line in enumerate((root / 'tools/layers.txt').read_text().splitlines(), 1):
    line = line.split('#', 1)[0].strip()
    if not line:
        continue
    folder, _, allowed = line.partition(':')
    rules[folder.strip()] = set(allowed.split())
# Every product folder, deepest first, so a file is judged by the folder that holds it.
folders = sorted(rules, key=lambda f: f.count('/'), reverse=True)
top_levels = {f.split('/')[0] for f in rules} | {'tests', 'tools', 'bench', 'keeperpage'}


def owner(path):
    for folder in folders:
        if path == folder or path.startswith(folder + '/'):
            return folder
    return None


include = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
faults = 0
for path in sorted(root.rglob('*')):
    rel = path.relative_to(root).as_posix()
    if not path.is_file() or path.suffix not in {'.h', '.cpp', '.in'} or rel.startswith('build'):
        continue
    folder = owner(rel)
    if folder is None:
        continue
    for number, line in enumerate(path.read_text(encoding='utf-8', errors='replace').splitlines(), 1):
        match = include.match(line)
        if not match or match.group(1).split('/')[0] not in top_levels:
            continue
        target = owner(match.group(1)) or match.group(1).split('/')[0]
        if target != folder and target not in rules[folder]:
            print(f'{rel}:{number}: "{match.group(1)}" ({folder} -> {target}) runs against the stack')
            faults += 1
if faults:
    print(f'layering: {faults} include(s) against tools/layers.txt')
    sys.exit(1)
print('layering: every include follows tools/layers.txt')

#!/usr/bin/python3
"""Fills a manual page template and writes it gzipped (reproducibly).

    make_manpage.py TEMPLATE OUT.gz [CLI]

With CLI, %COMMANDS% becomes the command list of `CLI --help`.
"""

import gzip
import os
import re
import subprocess
import sys


def roff(text):
    text = text.replace('\\', '\\e').replace('-', '\\-')
    return ('\\&' + text) if text[:1] in '.\'' else text


def commands(cli):
    out = subprocess.run([cli, '--help'], check=True, capture_output=True, text=True).stdout
    lines = out.split('\n')
    start = lines.index('commands:') + 1
    items = []
    for line in lines[start:]:
        if not line.strip():
            break
        if line.startswith('    ') and items:
            items[-1][1].append(line.strip())
            continue
        parts = re.split(r'\s{2,}', line.strip(), maxsplit=1)
        items.append([parts[0], [parts[1]] if len(parts) > 1 else []])
    return '\n'.join(f'.TP\n.B {roff(name)}\n{roff(" ".join(desc))}' for name, desc in items)


def main():
    template, out = sys.argv[1], sys.argv[2]
    with open(template, encoding='utf-8') as f:
        text = f.read()
    if len(sys.argv) > 3:
        text = text.replace('%COMMANDS%', commands(sys.argv[3]))
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with open(out, 'wb') as raw, gzip.GzipFile(filename='', mode='wb', fileobj=raw, mtime=0,
                                               compresslevel=9) as z:
        z.write(text.encode('utf-8'))


if __name__ == '__main__':
    main()

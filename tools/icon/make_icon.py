#!/usr/bin/python3
"""Draws the program's icon: a bowl of borscht with steam in front of an open
cookbook.  Writes the scalable SVG and the PNG sizes of the hicolor theme; the
smallest sizes get a plainer drawing that stays readable at 16 pixels.

    /usr/bin/python3 tools/icon/make_icon.py OUT_DIR

OUT_DIR gets hicolor/scalable/apps/snedar.svg and hicolor/NxN/apps/snedar.png.
PNGs are rendered with rsvg-convert (librsvg2-bin).
"""

import os
import subprocess
import sys

SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
SMALL = 24  # this size and below use the plain drawing


def steam(x, y0, y1, amp, width, opacity):
    """One curl of steam rising from (x, y0) to (x, y1), edged so that it
    shows on the white pages too."""
    h = y0 - y1
    d = (f'M{x} {y0} c{-amp} {-h * 0.25} {amp} {-h * 0.5} 0 {-h * 0.75} '
         f's{-amp * 0.6} {-h * 0.2} 0 {-h * 0.25}')
    return (f'<path d="{d}" fill="none" stroke="#8a7a66" stroke-width="{width + 4}" stroke-linecap="round" '
            f'opacity="{opacity * 0.45}"/>'
            f'<path d="{d}" fill="none" stroke="#ffffff" stroke-width="{width}" stroke-linecap="round" '
            f'opacity="{opacity}"/>')


def book():
    return '''
  <g>
    <path d="M24 46 Q64 34 128 50 Q192 34 232 46 L232 178 Q192 166 128 182 Q64 166 24 178 Z"
          fill="#7a3b1c"/>
    <path d="M32 40 Q76 28 124 44 L124 170 Q76 156 32 168 Z" fill="url(#page)"/>
    <path d="M224 40 Q180 28 132 44 L132 170 Q180 156 224 168 Z" fill="url(#page)"/>
    <path d="M124 44 L132 44 L132 170 L124 170 Z" fill="#d9c9a8"/>
    <g stroke="#b8a27c" stroke-width="3" stroke-linecap="round" opacity="0.9">
      <path d="M46 62 Q78 54 110 64"/><path d="M46 78 Q78 70 110 80"/><path d="M46 94 Q78 86 110 96"/>
      <path d="M146 64 Q178 54 210 62"/><path d="M146 80 Q178 70 210 78"/><path d="M146 96 Q178 86 210 94"/>
    </g>
  </g>'''


def bowl(small):
    rim = '#f4efe6'
    parts = [f'''
  <ellipse cx="128" cy="226" rx="{84 if small else 78}" ry="{14 if small else 12}" fill="#000000" opacity="0.22"/>
  <path d="M{28 if small else 38} 150 Q{28 if small else 38} 226 128 228 Q{228 if small else 218} 226 {228 if small else 218} 150 Z"
        fill="url(#glaze)"/>
  <ellipse cx="128" cy="150" rx="{100 if small else 90}" ry="{24 if small else 22}" fill="{rim}"/>
  <ellipse cx="128" cy="152" rx="{88 if small else 80}" ry="{18 if small else 16}" fill="url(#soup)"/>''']
    if not small:
        parts.append('''
  <path d="M52 178 Q128 200 204 178" fill="none" stroke="#f6d36b" stroke-width="6" opacity="0.85"/>
  <g fill="#f6d36b" opacity="0.9">
    <circle cx="80" cy="196" r="5"/><circle cx="128" cy="206" r="5"/><circle cx="176" cy="196" r="5"/>
  </g>
  <ellipse cx="132" cy="150" rx="20" ry="7" fill="#fffaf2"/>
  <g fill="#3f8f3a">
    <ellipse cx="100" cy="148" rx="6" ry="2.5" transform="rotate(-25 100 148)"/>
    <ellipse cx="160" cy="154" rx="6" ry="2.5" transform="rotate(20 160 154)"/>
    <ellipse cx="114" cy="158" rx="5" ry="2" transform="rotate(10 114 158)"/>
  </g>''')
    else:
        parts.append('''
  <ellipse cx="132" cy="151" rx="24" ry="8" fill="#fffaf2"/>''')
    return ''.join(parts)


def svg(small):
    width = 18 if small else 9
    curls = (steam(96, 126, 40, 16, width, 0.9) + steam(128, 122, 24, 18, width, 0.95) +
             steam(160, 126, 40, 16, width, 0.9)) if small else (
        steam(100, 128, 60, 12, width, 0.85) + steam(128, 124, 44, 14, width, 0.9) +
        steam(156, 128, 60, 12, width, 0.85))
    backdrop = '''
  <circle cx="128" cy="110" r="100" fill="url(#disc)"/>''' if small else book()
    return f'''<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <title>Снедарь</title>
  <defs>
    <linearGradient id="page" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#fffdf6"/><stop offset="1" stop-color="#efe4cc"/>
    </linearGradient>
    <linearGradient id="glaze" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#2f8f8a"/><stop offset="1" stop-color="#145552"/>
    </linearGradient>
    <radialGradient id="soup" cx="0.45" cy="0.4" r="0.7">
      <stop offset="0" stop-color="#d8324a"/><stop offset="1" stop-color="#8e1426"/>
    </radialGradient>
    <radialGradient id="disc" cx="0.5" cy="0.4" r="0.6">
      <stop offset="0" stop-color="#e9a94e"/><stop offset="1" stop-color="#b86a22"/>
    </radialGradient>
  </defs>{backdrop}{bowl(small)}
  <g>{curls}</g>
</svg>
'''


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = os.path.join(sys.argv[1], 'hicolor')
    scalable = os.path.join(out, 'scalable', 'apps')
    os.makedirs(scalable, exist_ok=True)
    full = os.path.join(scalable, 'snedar.svg')
    with open(full, 'w', encoding='utf-8') as f:
        f.write(svg(False))
    plain = os.path.join(sys.argv[1], 'snedar-small.svg')
    with open(plain, 'w', encoding='utf-8') as f:
        f.write(svg(True))
    for n in SIZES:
        folder = os.path.join(out, f'{n}x{n}', 'apps')
        os.makedirs(folder, exist_ok=True)
        subprocess.run(['rsvg-convert', '-w', str(n), '-h', str(n), '-o', os.path.join(folder, 'snedar.png'),
                        plain if n <= SMALL else full], check=True)


if __name__ == '__main__':
    main()

#!/usr/bin/env python3
"""Writes source/CharCategoryTable.cpp: the general category of every BMP code unit as Unicode 4.0
gave it, in rows that each cover a stretch of code points with one category, or with two of them
told apart by a bit array.

Unicode 4.0's own data files are not in Debian, so the table is derived: the categories of
/usr/share/unicode/UnicodeData.txt (Debian's unicode-data), code points assigned after 4.0
(DerivedAge.txt) made Cn, and the categories that changed after 4.0 put back to their 4.0 values
(CHANGED_AFTER_4_0 below; the tests read the same list). Where Python carries the Unicode 3.2
database (unicodedata.ucd_3_2_0), every code point of 3.2 is checked to have its 3.2 category
unless 4.0 itself changed it (CHANGED_IN_4_0), so no change between 3.2 and today goes unlisted.

Run from anywhere: python3 tools/make_char_categories.py
"""

import os
import subprocess
import sys

UNICODE = '/usr/share/unicode'
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, '..', 'source', 'CharCategoryTable.cpp')

CATEGORIES = ['Cn', 'Cc', 'Cf', 'Co', 'Cs', 'Lu', 'Ll', 'Lt', 'Lm', 'Lo', 'Mn', 'Me', 'Mc', 'Nd', 'Nl', 'No',
              'Zs', 'Zl', 'Zp', 'Pd', 'Ps', 'Pe', 'Pc', 'Po', 'Pi', 'Pf', 'Sm', 'Sc', 'Sk', 'So']

# (first, last, category in 4.0, category in UnicodeData.txt 15.0, when it changed)
CHANGED_AFTER_4_0 = [
    (0x00A7, 0x00A7, 'So', 'Po', '6.1'),
    (0x00AA, 0x00AA, 'Ll', 'Lo', '6.0'),
    (0x00B6, 0x00B6, 'So', 'Po', '6.1'),
    (0x00BA, 0x00BA, 'Ll', 'Lo', '6.0'),
    (0x0294, 0x0294, 'Ll', 'Lo', 'after 4.0'),
    (0x0374, 0x0374, 'Sk', 'Lm', 'after 4.0'),
    (0x05BE, 0x05BE, 'Po', 'Pd', 'after 4.0'),
    (0x06DE, 0x06DE, 'Me', 'So', 'after 4.0'),
    (0x0F14, 0x0F14, 'So', 'Po', 'after 4.0'),
    (0x10D0, 0x10F8, 'Lo', 'Ll', '11.0'),
    (0x1369, 0x1371, 'Nd', 'No', 'after 4.0'),
    (0x13A0, 0x13F4, 'Lo', 'Lu', '8.0'),
    (0x166D, 0x166D, 'Po', 'So', 'after 4.0'),
    (0x1734, 0x1734, 'Mn', 'Mc', 'after 4.0'),
    (0x17B4, 0x17B5, 'Cf', 'Mn', 'after 4.0'),
    (0x180E, 0x180E, 'Zs', 'Cf', '6.3'),
    (0x1885, 0x1886, 'Lo', 'Mn', '9.0'),
    (0x200B, 0x200B, 'Zs', 'Cf', '4.0.1'),
    (0x2071, 0x2071, 'Ll', 'Lm', 'after 4.0'),
    (0x207F, 0x207F, 'Ll', 'Lm', 'after 4.0'),
    (0x2118, 0x2118, 'So', 'Sm', 'after 4.0'),
    (0x2132, 0x2132, 'So', 'Lu', '5.0'),
    (0x2183, 0x2183, 'Nl', 'Lu', '5.0'),
    (0x2308, 0x2308, 'Sm', 'Ps', 'after 4.0'),
    (0x2309, 0x2309, 'Sm', 'Pe', 'after 4.0'),
    (0x230A, 0x230A, 'Sm', 'Ps', 'after 4.0'),
    (0x230B, 0x230B, 'Sm', 'Pe', 'after 4.0'),
    (0x23B4, 0x23B4, 'Ps', 'So', 'after 4.0'),
    (0x23B5, 0x23B5, 'Pe', 'So', 'after 4.0'),
    (0x23B6, 0x23B6, 'Po', 'So', 'after 4.0'),
    (0x302E, 0x302F, 'Mn', 'Mc', 'after 4.0'),
    (0x30FB, 0x30FB, 'Pc', 'Po', 'after 4.0'),
    (0xA015, 0xA015, 'Lo', 'Lm', 'after 4.0'),
    (0xFD3E, 0xFD3E, 'Ps', 'Pe', 'after 4.0'),
    (0xFD3F, 0xFD3F, 'Pe', 'Ps', 'after 4.0'),
    (0xFF65, 0xFF65, 'Pc', 'Po', 'after 4.0'),
]

# Code points whose category 4.0 itself changed from 3.2 (their 4.0 category, for the 3.2 check).
CHANGED_IN_4_0 = {0x00AD: 'Cf', 0x02B9: 'Lm', 0x02BA: 'Lm', 0x02EC: 'Lm', 0x17B4: 'Cf', 0x17B5: 'Cf',
                  0x180E: 'Zs'}
CHANGED_IN_4_0.update({c: 'Lm' for c in range(0x02C6, 0x02D0)})


def read_ranges(path):
    for line in open(path, encoding='utf-8'):
        line = line.split('#')[0].strip()
        if not line:
            continue
        fields = [f.strip() for f in line.split(';')]
        first, _, last = fields[0].partition('..')
        yield int(first, 16), int(last or first, 16), fields[1]


def current_categories():
    cat = ['Cn'] * 0x10000
    start = None
    for line in open(os.path.join(UNICODE, 'UnicodeData.txt'), encoding='utf-8'):
        fields = line.split(';')
        cp = int(fields[0], 16)
        if cp > 0xFFFF:
            break
        if fields[1].endswith('First>'):
            start = cp
            continue
        first = start if fields[1].endswith('Last>') else cp
        for c in range(first, cp + 1):
            cat[c] = fields[2]
    return cat


def unicode_4_0_categories():
    cat = current_categories()
    for first, last, version in read_ranges(os.path.join(UNICODE, 'DerivedAge.txt')):
        major, minor = (int(x) for x in version.split('.'))
        if (major, minor) > (4, 0):
            for c in range(first, min(last, 0xFFFF) + 1):
                cat[c] = 'Cn'
    for first, last, old, new, _ in CHANGED_AFTER_4_0:
        for c in range(first, last + 1):
            if cat[c] != new:
                sys.exit('U+%04X is %s in UnicodeData.txt, not %s' % (c, cat[c], new))
            cat[c] = old
    return cat


def check_against_3_2(cat):
    try:
        import unicodedata
        ucd32 = unicodedata.ucd_3_2_0
    except (ImportError, AttributeError):
        print('no Unicode 3.2 database in this Python: the 3.2 check is skipped')
        return
    ages = {}
    for first, last, version in read_ranges(os.path.join(UNICODE, 'DerivedAge.txt')):
        for c in range(first, min(last, 0xFFFF) + 1):
            ages[c] = tuple(int(x) for x in version.split('.'))
    bad = 0
    for c in range(0x10000):
        if ages.get(c, (99, 0)) > (3, 2):
            continue
        expected = CHANGED_IN_4_0.get(c, ucd32.category(chr(c)))
        if cat[c] != expected:
            print('U+%04X: %s here, %s expected from 3.2' % (c, cat[c], expected))
            bad += 1
    if bad:
        sys.exit('%d code points disagree with Unicode 3.2' % bad)


def make_rows(cat):
    # Runs of one category, then short runs merged into the row before them while the row keeps
    # at most two categories and stays within 1024 code points (its bit array stays small).
    # A row always starts at U+FFFE.
    runs = []
    for c in range(0x10000):
        if runs and runs[-1][1] == cat[c] and c != 0xFFFE:
            runs[-1][2] = c + 1
        else:
            runs.append([c, cat[c], c + 1])
    rows = []
    for first, category, end in runs:
        if rows and first != 0xFFFE and end - first <= 64:
            row = rows[-1]
            cats = {row['category'], row['alternate'] or row['category'], category}
            if len(cats) <= 2 and end - row['first'] <= 1024:
                if category != row['category']:
                    row['alternate'] = category
                row['end'] = end
                continue
        rows.append({'first': first, 'category': category, 'alternate': None, 'end': end})
    return rows


def write(cat, rows):
    lines = []
    out = lines.append
    out('// Generated by tools/make_char_categories.py from Debian\'s unicode-data; do not edit.')
    out('// The general category of every BMP code unit as Unicode 4.0 gave it.')
    out('')
    out('#include "CharCategoryTable.h"')
    out('')
    out('namespace Vy {')
    out('namespace Text {')
    out('')
    out('namespace {')
    out('')
    for row in rows:
        if not row['alternate']:
            continue
        span = row['end'] - row['first']
        bits = bytearray((span + 7) // 8)
        for k in range(span):
            if cat[row['first'] + k] == row['alternate']:
                bits[k // 8] |= 1 << (k % 8)
        out('constexpr uint8_t cc_bitarray_%04X[] = {' % row['first'])
        text = ', '.join('0x%02X' % b for b in bits)
        while text:
            cut = text[:96].rfind(',') + 1 if len(text) > 96 else len(text)
            out('    ' + text[:cut].strip())
            text = text[cut:]
        out('};')
    out('')
    out('} // namespace')
    out('')
    out('const CharCategoryRow gCharCategoryTable[] = {')
    for row in rows:
        alternate = row['alternate'] or row['category']
        bits = 'cc_bitarray_%04X' % row['first'] if row['alternate'] else 'nullptr'
        out('    {0x%04X, K_CHAR_CATEGORY_%s, K_CHAR_CATEGORY_%s, %s},' %
            (row['first'], row['category'].upper(), alternate.upper(), bits))
    out('};')
    out('')
    out('const unsigned gCharCategoryTableCount = %d;' % len(rows))
    out('')
    out('} // namespace Text')
    out('} // namespace Vy')
    with open(OUT, 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines) + '\n')
    print('%d rows written to %s' % (len(rows), os.path.normpath(OUT)))
    # The project's layout for the generated source.
    if subprocess.call(['clang-format-14', '-i', OUT]) != 0:
        sys.exit('clang-format-14 failed')


def main():
    cat = unicode_4_0_categories()
    check_against_3_2(cat)
    write(cat, make_rows(cat))


if __name__ == '__main__':
    main()

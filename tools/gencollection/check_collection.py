#!/usr/bin/python3
"""Check a generated collection: record markers, catalog coverage, service files.

    check_collection.py OUTDIR [--words FILE] [--recipes N]

FILE is what gen_collection.py printed; its benchmark words are then checked
against the collection with the same matching rules the program uses. Exits 1
when anything is wrong.
"""

import argparse
import os
import sys
import time

START = "@@@@@-START-@@@@@"
LIST = "#####-LIST-######"
STOP = "@@@@@-STOP-@@@@@@"

# The Windows ANSI upper-casing of Windows-1251, nothing more.
_UPPER = {ord(c): ord(c.upper()) for c in "abcdefghijklmnopqrstuvwxyz"}
_UPPER.update({ord(c): ord(c.upper()) for c in "абвгдеёжзийклмнопрстуфхцчшщъыьэюя"})
_UPPER.update({ord(a): ord(b) for a, b in zip("ђѓљњќћџўіґєјѕї", "ЂЃЉЊЌЋЏЎІҐЄЈЅЇ")})


def upper(s):
    return s.translate(_UPPER)


class Checker:
    def __init__(self, root):
        self.root = root
        self.db = os.path.join(root, "db")
        self.errors = []
        self.notes = []

    def error(self, msg):
        if len(self.errors) < 50:
            self.errors.append(msg)
        elif len(self.errors) == 50:
            self.errors.append("... more errors left out")

    def read_lines(self, name):
        """Lines of a Windows-1251 CR LF file, or None when it is missing."""
        path = os.path.join(self.db, name)
        try:
            with open(path, "rb") as f:
                data = f.read()
        except OSError as e:
            self.error("%s: cannot read (%s)" % (name, e.strerror))
            return None
        if data and not data.endswith(b"\r\n"):
            self.error("%s: last line has no CR LF" % name)
        parts = data.split(b"\r\n")
        if parts and parts[-1] == b"":
            parts.pop()
        for n, p in enumerate(parts):
            if b"\r" in p or b"\n" in p:
                self.error("%s:%d: bare CR or LF" % (name, n + 1))
                break
        try:
            return [p.decode("cp1251") for p in parts]
        except UnicodeDecodeError as e:
            self.error("%s: not Windows-1251 (%s)" % (name, e))
            return None

    # ---- volumes ------------------------------------------------------------------------

    def check_volumes(self):
        names = self.read_lines("base.inf")
        if names is None:
            return
        if len(names) > 49:
            self.error("base.inf: %d lines, only 49 count" % len(names))
        if not names or all(n.isascii() for n in names[-1:]):
            self.error("base.inf: the last volume name should be Cyrillic")
        for n in names:
            if "ер" in n:
                self.notes.append("volume %s is skipped by the ingredient search" % n)
        self.names = names
        self.records = []           # (volume index, title, header lines, body lines)
        self.volume_bytes = []
        for k, name in enumerate(names):
            if not name:
                self.error("base.inf: empty line %d" % (k + 1))
                continue
            path = os.path.join(self.db, name)
            self.volume_bytes.append(os.path.getsize(path) if os.path.exists(path) else 0)
            lines = self.read_lines(name)
            if lines is not None:
                self.parse_volume(k, name, lines)

    def parse_volume(self, k, name, lines):
        state = "out"
        n = 0
        end = len(lines)
        while n < end:
            line = lines[n]
            where = "%s:%d" % (name, n + 1)
            is_marker = line in (START, LIST, STOP)
            if not is_marker and (line.startswith("@@@@@") or line.startswith("#####")):
                self.error("%s: line looks like a marker but is not one: %r" % (where, line))
            if state == "out":
                if line == START:
                    if n + 3 >= end:
                        self.error("%s: record cut short" % where)
                        return
                    title, p1, p2 = lines[n + 1], lines[n + 2], lines[n + 3]
                    for extra in (title, p1, p2):
                        if extra in (START, LIST, STOP):
                            self.error("%s: marker where title or picture line belongs" % where)
                    header, body = [], []
                    state = "head"
                    n += 4
                    continue
                if is_marker:
                    self.error("%s: %s outside a record" % (where, line))
            elif state == "head":
                if line == LIST:
                    state = "body"
                elif is_marker:
                    self.error("%s: %s before the list marker" % (where, line))
                else:
                    header.append(line)
            else:
                if line == STOP:
                    self.records.append((k, title, p1, p2, header, body))
                    state = "out"
                elif is_marker:
                    self.error("%s: %s inside a body" % (where, line))
                else:
                    body.append(line)
            n += 1
        if state != "out":
            self.error("%s: last record has no stop marker" % name)

    def check_titles(self, expect):
        titles = [r[1] for r in self.records]
        if expect is not None and len(titles) != expect:
            self.error("%d records, expected %d" % (len(titles), expect))
        trimmed = [t.rstrip(" ") for t in titles]
        seen = set()
        for t in trimmed:
            if t in seen:
                self.error("title twice: %s" % t)
            seen.add(t)
            if not t or not t[0].isupper():
                self.error("title does not start with a capital: %r" % t)
            if "##" in t or t.startswith("#"):
                self.error("title would read as an index section: %s" % t)
        # A title starts with a capital, so it can only stand inside another title
        # where that one has a capital letter: checking those substrings is exact.
        for t in trimmed:
            n = len(t)
            for p in range(n):
                if t[p].isupper():
                    for q in range(p + 1, n + 1):
                        if (p, q) != (0, n) and t[p:q] in seen:
                            self.error("title %r stands inside %r" % (t[p:q], t))
        self.titles = titles

    # ---- catalog ------------------------------------------------------------------------

    def check_catalog(self):
        lines = self.read_lines("base.lst")
        if lines is None:
            return
        depths, texts = [], []
        for n, line in enumerate(lines):
            d = len(line) - len(line.lstrip("\t "))
            if n == 0 and d:
                self.error("base.lst: first line indented")
            if n and d > depths[-1] + 1:
                self.error("base.lst:%d: depth %d after depth %d" % (n + 1, d, depths[-1]))
            if " " in line[:d]:
                self.notes.append("base.lst:%d: indented with spaces" % (n + 1))
            depths.append(d)
            texts.append(line[d:])
        leaves = {}
        sections = 0
        for n, t in enumerate(texts):
            has_children = n + 1 < len(texts) and depths[n + 1] > depths[n]
            if has_children:
                sections += 1
            elif depths[n] == 0:
                self.error("base.lst:%d: empty top-level section %s" % (n + 1, t))
            else:
                leaves[t] = leaves.get(t, 0) + 1
        titles = set(self.titles)
        for t, c in leaves.items():
            if t not in titles:
                self.error("base.lst: leaf %r is no recipe title" % t)
            elif c > 1:
                self.error("base.lst: title listed %d times: %s" % (c, t))
        missing = [t for t in self.titles if t not in leaves]
        for t in missing[:5]:
            self.error("base.lst: title missing: %s" % t)
        if len(missing) > 5:
            self.error("base.lst: %d titles missing" % len(missing))
        self.catalog_entries = len(texts)
        self.catalog_sections = sections
        self.catalog_depths = max(depths) + 1 if depths else 0

    # ---- service files ------------------------------------------------------------------

    def check_ingredients(self):
        lines = self.read_lines("ingr.lst")
        if lines is None:
            return
        names = {}
        self.ingr_lines = lines
        self.three = []
        for n, line in enumerate(lines):
            if not line:
                continue
            fields = line.split(":")
            if len(fields) > 15:
                self.error("ingr.lst:%d: %d fields, at most 15" % (n + 1, len(fields)))
            name = fields[0]
            if not name:
                self.error("ingr.lst:%d: no name" % (n + 1))
                continue
            if upper(name) in names:
                self.error("ingr.lst:%d: %s twice" % (n + 1, name))
            names[upper(name)] = n
            # The search takes the first line that contains the name.
            first = next(k for k, l in enumerate(lines) if name in l)
            if first != n:
                self.error("ingr.lst:%d: %s is found on line %d first" % (n + 1, name, first + 1))
            if len(fields) == 4 and all(fields[1:]):
                self.three.append(name)
        self.ingr_names = {lines[n].split(":")[0] for n in names.values()}
        self.ingr_count = len(names)

    def check_dictionary(self):
        words = self.read_lines("clovar.lst")
        if words is None:
            return
        seen = set()
        for w in words:
            if not w or any(c in w for c in " ,."):
                self.error("clovar.lst: %r can never match a title word" % w)
            if w in seen:
                self.error("clovar.lst: %s twice" % w)
            seen.add(w)
        self.words = seen
        self.word_count = len(words)

    def groups(self, name):
        lines = self.read_lines(name)
        if lines is None:
            return []
        out = []
        for n, line in enumerate(lines):
            if line == "####":
                if n + 1 >= len(lines):
                    self.error("%s: \"####\" on the last line opens no group" % name)
                    break
                out.append((lines[n + 1], n))
        return out

    def check_groups(self):
        svas = self.groups("svas.db")
        for key, n in svas:
            if not key or upper(key) != key:
                self.error("svas.db:%d: key %r is not in capitals and never matches" % (n + 2, key))
        secret = self.groups("secret.db")
        self.svas_groups, self.secret_groups = len(svas), len(secret)
        self.secret_titles = [t for t, _ in secret]
        if len(secret) < 99:
            self.notes.append("secret.db has fewer than 99 records; random picks can miss")
        for name in ("links.inf", "corp.inf"):
            lines = self.read_lines(name)
            if lines is not None and not any(lines):
                self.error("%s is empty" % name)
        for name in ("base.ndx", "element.inf"):
            if os.path.exists(os.path.join(self.db, name)):
                self.error("%s must not be shipped: the program builds it" % name)

    # ---- benchmark words ----------------------------------------------------------------

    def full_search(self, query):
        q = upper(query)
        return sum(1 for r in self.records
                   if q in upper(r[1]) or any(l and q in upper(l) for l in r[5]))

    def dictionary_search(self, word):
        w = upper(word)
        hits = 0
        for t in self.titles:
            if w in upper(t).replace(",", " ").replace(".", " ").split(" "):
                hits += 1
        return hits

    def ingredient_search(self, name):
        line = next((l for l in self.ingr_lines if name in l), None)
        fields = [upper(f) for f in line.split(":")[:15] if f]
        hits = 0
        for k, title, p1, p2, header, body in self.records:
            if "ер" in self.names[k]:
                continue
            text = upper("\r\n".join([title, p1, p2] + header + [LIST] + body + [STOP]))
            if any(f in text for f in fields):
                hits += 1
        return hits

    def check_words(self, path):
        with open(path, encoding="utf-8") as f:
            pairs = [l.rstrip("\n").split(": ", 1) for l in f if ": " in l]
        report = []
        last = len(self.names) - 1
        last_titles = {r[1] for r in self.records if r[0] == last}
        others = b""
        for k, name in enumerate(self.names[:-1]):
            with open(os.path.join(self.db, name), "rb") as f:
                others += f.read()
        seen = set()
        for key, value in pairs:
            seen.add(key)
            if key == "last-volume-title":
                if value not in last_titles:
                    self.error("last-volume-title %r is no title of the last volume" % value)
                elif value.encode("cp1251") in others:
                    self.error("last-volume-title %r occurs in another volume" % value)
                report.append("%s: %s (only in %s)" % (key, value, self.names[-1]))
            elif key == "rare-word":
                hits = self.full_search(value)
                if not 1 <= hits <= 10:
                    self.error("rare-word %s is in %d recipes" % (value, hits))
                report.append("%s: %s (full search: %d recipes)" % (key, value, hits))
            elif key == "common-word":
                hits = self.full_search(value)
                if hits < len(self.records) // 10:
                    self.error("common-word %s is in only %d recipes" % (value, hits))
                report.append("%s: %s (full search: %d recipes)" % (key, value, hits))
            elif key == "cyrillic-word":
                hits = self.dictionary_search(value)
                if value != value.lower() or value.isascii() or value not in self.words:
                    self.error("cyrillic-word %r is not a lower-case dictionary word" % value)
                if not hits:
                    self.error("cyrillic-word %s is in no title" % value)
                report.append("%s: %s (dictionary search: %d titles, full search: %d)"
                              % (key, value, hits, self.full_search(value)))
            elif key == "ingredient":
                if value not in self.three:
                    self.error("ingredient %s has not exactly three alternatives" % value)
                    continue
                hits = self.ingredient_search(value)
                if not hits:
                    self.error("ingredient %s is in no recipe" % value)
                report.append("%s: %s (ingredient search: %d recipes)" % (key, value, hits))
        for key in ("last-volume-title", "rare-word", "common-word", "cyrillic-word",
                    "ingredient"):
            if key not in seen:
                self.error("no %s line in %s" % (key, path))
        return report


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("outdir")
    ap.add_argument("--words", help="the output of gen_collection.py")
    ap.add_argument("--recipes", type=int, help="expected number of records")
    a = ap.parse_args(argv)
    t0 = time.monotonic()
    c = Checker(a.outdir)
    c.check_volumes()
    if not hasattr(c, "records"):
        print("\n".join(c.errors))
        return 1
    c.check_titles(a.recipes)
    c.check_catalog()
    c.check_ingredients()
    c.check_dictionary()
    c.check_groups()
    report = c.check_words(a.words) if a.words else []

    gifs = sum(1 for r in c.records if (r[2] or r[3]) and "GIF" in upper(r[2] + r[3]))
    print("volumes: %d, %s bytes (%.1f MB); last volume %s"
          % (len(c.names), sum(c.volume_bytes), sum(c.volume_bytes) / 1e6, c.names[-1]))
    print("records: %d (per volume %s); with GIF pictures: %d; with header lines: %d"
          % (len(c.records), ", ".join(str(sum(1 for r in c.records if r[0] == k))
                                       for k in range(len(c.names))),
             gifs, sum(1 for r in c.records if r[4])))
    spans = {s: sum(1 for r in c.records if any(s in l for l in r[5])) for s in "<({\""}
    print("records with spans: " + ", ".join("%s %d" % kv for kv in spans.items()))
    print("catalog: %d entries, %d sections, %d levels"
          % (c.catalog_entries, c.catalog_sections, c.catalog_depths))
    print("ingr.lst: %d ingredients, %d with exactly three alternatives"
          % (c.ingr_count, len(c.three)))
    print("clovar.lst: %d words; svas.db: %d groups; secret.db: %d groups"
          % (c.word_count, c.svas_groups, c.secret_groups))
    for line in report:
        print(line)
    for n in c.notes[:10]:
        print("note: " + n)
    print("checked in %.1f s" % (time.monotonic() - t0))
    if c.errors:
        print("FAILED:")
        for e in c.errors:
            print("  " + e)
        return 1
    print("OK")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

#!/usr/bin/python3
"""Builds the shipped sample collection in data/db/ from the UTF-8 sources beside this script.

The program reads its data as Windows-1251 text with CR LF line ends; the sources are kept in
UTF-8 so that they can be edited and reviewed like any other text.  Everything is checked before
anything is written, and the written files are read back and checked again.

  build.py            build data/db/ and check it
  build.py --check    build in memory only and fail when data/db/ differs (stale or edited)
  build.py --report   also list what every ingredient, dictionary word and secret key finds
"""

import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT_DIR = os.path.join(ROOT, "data", "db")

START = "@@@@@-START-@@@@@"
LIST = "#####-LIST-######"
STOP = "@@@@@-STOP-@@@@@@"
MARKERS = (START, LIST, STOP)
GROUP = "####"

# The one title that is allowed to be found inside an earlier title: "Борщ" must come after
# "Борщ украинский", so that fetching "Борщ" returns the longer title first.
CONTAINED_ON_PURPOSE = {"Борщ": "Борщ украинский"}
# "соль" stands after "фасоль" on purpose: a lookup of the ingredient line by substring finds
# the "фасоль" line for "соль".
SHADOWED_ON_PURPOSE = {"соль": "фасоль"}

PICTURE_NAME = re.compile(r"^pic\d\d\.gif$")
SPANS = {"<": ">", "(": ")", "{": "}"}
CLOSERS = {v: k for k, v in SPANS.items()}
TITLE_WORD_SEPARATORS = re.compile(r"[ ,.]")


class BuildError(Exception):
  pass


class Errors:
  def __init__(self):
    self.items = []

  def add(self, where, text):
    self.items.append(f"{where}: {text}")

  def raise_if_any(self):
    if self.items:
      raise BuildError("\n".join(self.items))


class Recipe:
  def __init__(self, volume, where, title):
    self.volume = volume
    self.where = where
    self.title = title
    self.pic1 = ""
    self.pic2 = ""
    self.heads = []
    self.body = []

  def record_lines(self):
    return [START, self.title, self.pic1, self.pic2, *self.heads, LIST, *self.body, STOP]


def upper(text):
  # The program folds Latin and Cyrillic letters (ё to Ё); str.upper agrees on every
  # character that the sources use.
  return text.upper()


def read_source(name, allow_tabs=False):
  path = os.path.join(HERE, name)
  with open(path, "rb") as f:
    raw = f.read()
  try:
    text = raw.decode("utf-8")
  except UnicodeDecodeError as e:
    raise BuildError(f"{name}: not UTF-8 ({e})")
  if "\r" in text:
    raise BuildError(f"{name}: contains CR; sources use LF line ends")
  if text and not text.endswith("\n"):
    raise BuildError(f"{name}: last line has no line end")
  lines = text.split("\n")[:-1] if text else []
  errors = Errors()
  for i, line in enumerate(lines, 1):
    if line != line.rstrip():
      errors.add(f"{name}:{i}", "trailing blank")
    body = line.lstrip("\t") if allow_tabs else line
    if "\t" in body:
      errors.add(f"{name}:{i}", "tab character")
    if '"' in line:
      errors.add(f"{name}:{i}", 'ASCII double quote (drawn as a red span); use « »')
    if "\ufeff" in line:
      errors.add(f"{name}:{i}", "byte order mark")
  errors.raise_if_any()
  return lines


def encode(lines, where):
  out = bytearray()
  for i, line in enumerate(lines, 1):
    try:
      out += line.encode("cp1251")
    except UnicodeEncodeError as e:
      ch = line[e.start]
      raise BuildError(
        f"{where}:{i}: character {ch!r} (U+{ord(ch):04X}) has no Windows-1251 code: {line}"
      )
    out += b"\r\n"
  return bytes(out)


# --- sources -----------------------------------------------------------------------------------


def parse_volume(volume):
  src = os.path.join("volumes", volume + ".src")
  lines = read_source(src)
  recipes = []
  cur = None
  in_body = False
  for i, line in enumerate(lines, 1):
    where = f"{src}:{i}"
    if in_body:
      if line == "@end":
        recipes.append(cur)
        cur, in_body = None, False
      else:
        cur.body.append(line)
      continue
    if line == "":
      continue
    key, _, value = line.partition(" ")
    if key == "@title":
      if cur is not None:
        raise BuildError(f"{where}: @title inside an unfinished recipe")
      cur = Recipe(volume, where, value)
    elif cur is None:
      raise BuildError(f"{where}: text outside a recipe: {line}")
    elif key == "@pic1":
      cur.pic1 = value
    elif key == "@pic2":
      cur.pic2 = value
    elif key == "@head":
      cur.heads.append(value)
    elif line == "@body":
      in_body = True
    else:
      raise BuildError(f"{where}: unknown line before @body: {line}")
  if cur is not None:
    raise BuildError(f"{src}: recipe {cur.title!r} has no @end")
  return recipes


def parse_groups(name, lines):
  """Group file: '####', key line, text lines."""
  groups = []
  i = 0
  while i < len(lines) and lines[i] != GROUP:
    i += 1
  if i:
    raise BuildError(f"{name}: lines before the first {GROUP}")
  while i < len(lines):
    if i + 1 >= len(lines):
      raise BuildError(f"{name}:{i + 1}: {GROUP} as the last line opens no group")
    key = lines[i + 1]
    j = i + 2
    while j < len(lines) and lines[j] != GROUP:
      j += 1
    groups.append((i + 2, key, lines[i + 2 : j]))
    i = j
  return groups


def parse_catalog(lines):
  """Returns (depth, text, has_children) per line."""
  entries = []
  for i, line in enumerate(lines, 1):
    text = line.lstrip("\t ")
    depth = len(line) - len(text)
    entries.append([i, depth, text, False])
  for k in range(len(entries) - 1):
    if entries[k + 1][1] > entries[k][1]:
      entries[k][3] = True
  return entries


# --- checks ------------------------------------------------------------------------------------


def check_spans(where, line, errors, links):
  opener = None
  start = 0
  for pos, ch in enumerate(line):
    if opener is None:
      if ch in SPANS:
        opener, start = ch, pos
      elif ch in CLOSERS:
        errors.add(where, f"{ch!r} without {CLOSERS[ch]!r}: {line}")
    elif ch == SPANS[opener]:
      if opener == "{":
        links.append((line[start + 1 : pos], where))
      opener = None
    elif ch in SPANS or ch in CLOSERS:
      errors.add(where, f"{ch!r} inside a {opener!r} span: {line}")
  if opener is not None:
    errors.add(where, f"{opener!r} not closed on its line: {line}")


def check_recipes(recipes, secret_titles, errors):
  titles = [r.title for r in recipes]
  seen = {}
  links = []
  for r in recipes:
    t = r.title
    if not t or t != t.strip() or t.startswith("#") or "##" in t:
      errors.add(r.where, f"bad title {t!r}")
    if any(c in t for c in "<>(){}"):
      errors.add(r.where, f"title with a span character: {t}")
    if t in seen:
      errors.add(r.where, f"title {t!r} already used at {seen[t]}")
    seen[t] = r.where
    for line in r.record_lines()[1:-1]:
      if line in MARKERS and line != LIST:
        errors.add(r.where, f"marker line inside the record: {line}")
    if LIST in r.heads or LIST in r.body or any(not h for h in r.heads):
      errors.add(r.where, "list marker or empty line among the header or body lines")
    for pic in (r.pic1, r.pic2):
      if pic and not PICTURE_NAME.match(pic):
        errors.add(r.where, f"picture name {pic!r} is not picNN.gif")
    if r.pic1 and not r.pic2:
      errors.add(r.where, "picture line 1 without picture line 2 shows nothing")
    if r.pic1 and r.pic1 == r.pic2:
      errors.add(r.where, "both picture lines name the same picture")
    if not any(line.startswith("1. ") for line in r.body):
      errors.add(r.where, "body has no numbered steps")
    for n, line in enumerate(r.body, 1):
      check_spans(f"{r.where} body line {n}", line, errors, links)

  # The fetch takes the first title, in scan order, that contains the requested one.
  for t in titles:
    first = next(x for x in titles if t in x)
    expected = CONTAINED_ON_PURPOSE.get(t, t)
    if first != expected:
      errors.add(seen[t], f"fetching {t!r} would return {first!r}")
  for short, long in CONTAINED_ON_PURPOSE.items():
    if short not in seen or long not in seen or titles.index(long) > titles.index(short):
      errors.add("volumes", f"{long!r} must come before {short!r}")

  for text, where in links:
    if "HTTP://" in upper(text):
      continue
    if not text or not any(text in s for s in secret_titles):
      errors.add(where, f"link {{{text}}} matches no secret title")
  if not any("HTTP://" in upper(t) for t, _ in links):
    errors.add("volumes", "no link to a web address")
  return links


def check_catalog(entries, titles, errors):
  title_set = set(titles)
  if not entries:
    errors.add("base.lst", "empty")
    return
  if entries[0][1] != 0:
    errors.add("base.lst:1", "first line is indented")
  prev = 0
  leaves = {}
  for line_no, depth, text, has_children in entries:
    where = f"base.lst:{line_no}"
    if depth > prev + 1:
      errors.add(where, f"depth {depth} after depth {prev}")
    prev = depth
    if not text or text != text.rstrip():
      errors.add(where, f"bad entry {text!r}")
    if has_children:
      if text in title_set:
        errors.add(where, f"section {text!r} is also a recipe title")
    else:
      if depth == 0:
        errors.add(where, f"empty top-level section {text!r}")
      if text not in title_set:
        errors.add(where, f"recipe entry {text!r} has no record")
      if text in leaves:
        errors.add(where, f"recipe entry {text!r} already at line {leaves[text]}")
      leaves[text] = line_no
  for t in titles:
    if t not in leaves:
      errors.add("base.lst", f"recipe {t!r} is not in the catalog")


def record_text(r):
  # What the ingredient search tests: the record from its title to its stop marker.
  return upper("".join(line + "\r\n" for line in r.record_lines()[1:]))


def ingredient_hits(ingr_lines, searched):
  texts = [(r.title, record_text(r)) for r in searched]
  hits = {}
  for line in ingr_lines:
    fields = [upper(f) for f in line.split(":")[:15] if f]
    name = line.split(":", 1)[0]
    hits[name] = [t for t, text in texts if any(f in text for f in fields)]
  return hits


def check_ingredients(lines, recipes, errors):
  names = []
  for i, line in enumerate(lines, 1):
    where = f"ingr.lst:{i}"
    if not line:
      errors.add(where, "empty line")
      continue
    fields = line.split(":")
    if len(fields) > 15:
      errors.add(where, "more than 15 fields")
    name = fields[0]
    if not name:
      errors.add(where, "no name")
    if upper(name) in (upper(n) for n in names):
      errors.add(where, f"ingredient {name!r} twice")
    names.append(name)
  for i, name in enumerate(names):
    first = next(k for k, line in enumerate(lines) if name in line)
    expected = SHADOWED_ON_PURPOSE.get(name)
    if expected is None and first != i:
      errors.add(f"ingr.lst:{i + 1}", f"{name!r} is found first in line {first + 1}")
    if expected is not None and names[first] != expected:
      errors.add(f"ingr.lst:{i + 1}", f"{name!r} should be shadowed by {expected!r}")
  # The search passes over volumes whose file names contain these two letters.
  searched = [r for r in recipes if "ер" not in r.volume]
  hits = ingredient_hits(lines, searched)
  for name, found in hits.items():
    if not found:
      errors.add("ingr.lst", f"{name!r} finds no recipe")
  return hits


def title_words(title):
  return [w for w in TITLE_WORD_SEPARATORS.split(title) if w]


def check_words(words, titles, errors):
  hits = {}
  seen = set()
  for i, word in enumerate(words, 1):
    where = f"clovar.lst:{i}"
    if len(word) < 2 or TITLE_WORD_SEPARATORS.search(word):
      errors.add(where, f"{word!r} can never be found as a title word")
    if upper(word) in seen:
      errors.add(where, f"{word!r} twice")
    seen.add(upper(word))
    hits[word] = [t for t in titles if upper(word) in map(upper, title_words(t))]
    if not hits[word]:
      errors.add(where, f"{word!r} finds no title")
  return hits


def check_insertions(groups, titles, errors):
  hits = {}
  for line_no, key, text in groups:
    where = f"svas.db:{line_no}"
    if not key or key != upper(key):
      errors.add(where, f"key {key!r} is not in capital letters")
    if not text:
      errors.add(where, f"group {key!r} has no text")
    hits[key] = [t for t in titles if key and key in upper(t)]
    if not hits[key]:
      errors.add(where, f"key {key!r} matches no title")
  return hits


def check_secrets(groups, errors):
  if len(groups) < 30:
    errors.add("secret.db", f"only {len(groups)} secrets")
  for line_no, title, text in groups:
    if not title or title != title.strip():
      errors.add(f"secret.db:{line_no}", f"bad title {title!r}")
    if not [t for t in text if t]:
      errors.add(f"secret.db:{line_no}", f"secret {title!r} has no text")


def check_volume_names(volumes, errors):
  if not 3 <= len(volumes) <= 49:
    errors.add("base.inf", f"{len(volumes)} volumes")
  if not any(not v.isascii() for v in volumes):
    errors.add("base.inf", "no volume with a Cyrillic name")
  for v in volumes:
    if not v or "/" in v or "\\" in v or v != v.strip() or v in (".", ".."):
      errors.add("base.inf", f"bad volume name {v!r}")
    if "ер" in v:
      errors.add("base.inf", f"{v!r}: the ingredient search never reads such a volume")
  if len(set(volumes)) != len(volumes):
    errors.add("base.inf", "a volume is listed twice")


# --- output ------------------------------------------------------------------------------------


def build():
  """Returns ({file name: bytes}, facts for the report)."""
  volumes = read_source("base.inf")
  errors = Errors()
  check_volume_names(volumes, errors)
  errors.raise_if_any()

  recipes = []
  per_volume = {}
  for v in volumes:
    per_volume[v] = parse_volume(v)
    recipes += per_volume[v]
  titles = [r.title for r in recipes]

  secret_lines = read_source("secret.db")
  secrets = parse_groups("secret.db", secret_lines)
  svas_lines = read_source("svas.db")
  insertions = parse_groups("svas.db", svas_lines)
  catalog_lines = read_source("base.lst", allow_tabs=True)
  catalog = parse_catalog(catalog_lines)
  ingr_lines = read_source("ingr.lst")
  word_lines = read_source("clovar.lst")

  links = check_recipes(recipes, [t for _, t, _ in secrets], errors)
  check_catalog(catalog, titles, errors)
  ingr_hits = check_ingredients(ingr_lines, recipes, errors)
  word_hits = check_words(word_lines, titles, errors)
  svas_hits = check_insertions(insertions, titles, errors)
  check_secrets(secrets, errors)
  errors.raise_if_any()

  files = {"base.inf": encode(volumes, "base.inf")}
  for v in volumes:
    lines = [line for r in per_volume[v] for line in r.record_lines()]
    files[v] = encode(lines, os.path.join("volumes", v + ".src"))
  files["base.lst"] = encode(catalog_lines, "base.lst")
  files["ingr.lst"] = encode(ingr_lines, "ingr.lst")
  files["clovar.lst"] = encode(word_lines, "clovar.lst")
  files["svas.db"] = encode(svas_lines, "svas.db")
  files["secret.db"] = encode(secret_lines, "secret.db")

  facts = {
    "volumes": volumes,
    "per_volume": per_volume,
    "recipes": recipes,
    "links": links,
    "secrets": secrets,
    "ingr_hits": ingr_hits,
    "word_hits": word_hits,
    "svas_hits": svas_hits,
    "catalog": catalog,
  }
  return files, facts


def out_path(name):
  # Volume names may be Cyrillic; the file on disk is named in UTF-8 whatever the locale.
  return os.path.join(os.fsencode(OUT_DIR), name.encode("utf-8"))


def split_crlf(data, name):
  if data and not data.endswith(b"\r\n"):
    raise BuildError(f"data/db/{name}: last line has no CR LF")
  lines = data.split(b"\r\n")[:-1] if data else []
  for i, line in enumerate(lines, 1):
    if b"\r" in line or b"\n" in line:
      raise BuildError(f"data/db/{name}:{i}: bare CR or LF")
    try:
      line.decode("cp1251")
    except UnicodeDecodeError as e:
      raise BuildError(f"data/db/{name}:{i}: not Windows-1251 ({e})")
  return [line.decode("cp1251") for line in lines]


def verify_written(files, facts):
  """Reads data/db/ back the way the program does and checks it against the sources."""
  decoded = {}
  for name, expected in files.items():
    with open(out_path(name), "rb") as f:
      data = f.read()
    decoded[name] = split_crlf(data, name)
    if data != expected:
      raise BuildError(f"data/db/{name} differs from what the sources give")

  volumes = decoded["base.inf"]
  if volumes != facts["volumes"]:
    raise BuildError("data/db/base.inf does not list the volumes of the sources")
  titles = []
  for v in volumes:
    lines = decoded[v]
    i = 0
    while i < len(lines):
      if lines[i] != START:
        raise BuildError(f"data/db/{v}:{i + 1}: expected {START}, found {lines[i]!r}")
      if i + 4 > len(lines):
        raise BuildError(f"data/db/{v}:{i + 1}: record cut short")
      titles.append(lines[i + 1])
      j = i + 4
      while j < len(lines) and lines[j] != LIST:
        if lines[j] in (START, STOP):
          raise BuildError(f"data/db/{v}:{j + 1}: marker before the list marker")
        j += 1
      k = j + 1
      while k < len(lines) and lines[k] != STOP:
        if lines[k] in (START, LIST):
          raise BuildError(f"data/db/{v}:{k + 1}: marker inside the body")
        k += 1
      if j >= len(lines) or k >= len(lines):
        raise BuildError(f"data/db/{v}:{i + 1}: record without list or stop marker")
      i = k + 1
  leaves = [e[2] for e in parse_catalog(decoded["base.lst"]) if not e[3]]
  if sorted(leaves) != sorted(titles) or len(set(titles)) != len(titles):
    raise BuildError("catalog recipe entries and volume records differ")


def report(facts, full):
  recipes = facts["recipes"]
  print(f"volumes: {', '.join(facts['volumes'])}")
  for v in facts["volumes"]:
    print(f"  {v}: {len(facts['per_volume'][v])} recipes")
  print(f"recipes: {len(recipes)}")
  sections = sum(1 for e in facts["catalog"] if e[3])
  print(f"catalog: {len(facts['catalog'])} entries ({sections} sections)")
  print("pictures (picture line 1 / picture line 2):")
  for r in recipes:
    if r.pic1 or r.pic2:
      print(f"  {r.pic1 or '-':10} {r.pic2:10} {r.title}")
  print("links:")
  for text in sorted({t for t, _ in facts["links"]}):
    n = sum(1 for t, _ in facts["links"] if t == text)
    if "HTTP://" in upper(text):
      print(f"  {{{text}}} x{n}: web address")
    else:
      found = [s for _, s, _ in facts["secrets"] if text in s]
      print(f"  {{{text}}} x{n}: {'; '.join(found)}")
  print(f"secrets: {len(facts['secrets'])}, insertion groups: {len(facts['svas_hits'])}, "
     f"ingredients: {len(facts['ingr_hits'])}, dictionary words: {len(facts['word_hits'])}")
  if full:
    for label, hits in (("ingredient", facts["ingr_hits"]), ("word", facts["word_hits"]),
              ("insertion key", facts["svas_hits"])):
      for key, found in hits.items():
        print(f"{label} {key}: {len(found)}: {'; '.join(found)}")


def main():
  ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
  ap.add_argument("--check", action="store_true", help="do not write; fail when data/db/ is stale")
  ap.add_argument("--report", action="store_true", help="list what every key finds")
  args = ap.parse_args()
  try:
    files, facts = build()
    if not args.check:
      os.makedirs(OUT_DIR, exist_ok=True)
      for name, data in files.items():
        with open(out_path(name), "wb") as f:
          f.write(data)
    verify_written(files, facts)
  except BuildError as e:
    print(f"build.py: {e}", file=sys.stderr)
    return 1
  report(facts, args.report)
  print("data/db/: " + ", ".join(files))
  return 0


if __name__ == "__main__":
  sys.exit(main())

#!/usr/bin/python3
"""Generate a large synthetic recipe collection laid out as an application folder.

    gen_collection.py OUTDIR [--recipes 13500] [--volumes 10] [--seed 1]

Writes OUTDIR/db/: base.inf, the volumes, base.lst, ingr.lst, clovar.lst, svas.db,
secret.db, links.inf and corp.inf, all Windows-1251 with CR LF. No title index and
no record count: the program builds those itself on first start, which is part of
what the benchmarks measure.

The same arguments always give the same bytes. Stdout carries only the
"key: value" lines the benchmarks read; the summary goes to stderr.
"""

import argparse
import os
import random
import sys
import time

import vocab

START = "@@@@@-START-@@@@@"
LIST = "#####-LIST-######"
STOP = "@@@@@-STOP-@@@@@@"

RARE_WORD = "тамаринд"
COMMON_WORD = "соль"

PLAIN_GROUPS = ("spice", "sauce", "oil", "bake", "liquid")
SAUCED = ("salad", "snack", "meat", "fish", "veg", "grain")
SAUCE_POOL = ["Сметана", "Майонез", "Горчица", "Чеснок", "Укроп", "Лимон", "Соевый соус", "Мёд",
              "Масло оливковое", "Томатная паста", "Сливки", "Петрушка", "Йогурт", "Хрен"]

CONSONANTS = set("бвгджзйклмнпрстфхцчшщ")


class Ingredient:
    __slots__ = ("name", "gen", "instr", "acc", "group", "unit", "alts", "head", "listed",
                 "titled")

    def __init__(self, line):
        flags, self.name, self.gen, self.instr, self.acc, self.group, self.unit, alts = \
            line.split("|")
        self.alts = [a for a in alts.split(",") if a] if alts else []
        self.head = "h" in flags
        self.listed = "x" not in flags
        self.titled = self.listed and "n" not in flags


def load_ingredients():
    items = [Ingredient(l) for l in vocab.INGREDIENTS.splitlines() if l.strip()]
    by_name = {i.name: i for i in items}
    assert len(by_name) == len(items), "duplicate ingredient"
    by_group = {}
    for i in items:
        if i.titled:
            by_group.setdefault(i.group, []).append(i)
    return items, by_name, by_group


def with_s(instr):
    """The preposition "с" before an instrumental, "со" where Russian wants it."""
    w = instr.lower()
    if w.startswith("льд") or w.startswith("мно"):
        return "со " + instr
    if len(w) > 1 and w[0] in "сзшжщ" and w[1] in CONSONANTS:
        return "со " + instr
    return "с " + instr


def cap(s):
    return s[:1].upper() + s[1:]


def no_yo(s):
    return s.replace("ё", "е").replace("Ё", "Е")


class Recipe:
    __slots__ = ("cat", "dish", "main", "extras", "style", "title", "yo", "volume",
                 "rare", "padded")


class Generator:
    def __init__(self, n_recipes, n_volumes, seed):
        self.n = n_recipes
        self.nv = n_volumes
        self.rng = random.Random(seed)
        self.serial = 999
        self.items, self.by_name, self.by_group = load_ingredients()
        self.cats = vocab.CATEGORIES
        for c in self.cats:
            for f in c["fillers"]:
                assert f in self.by_name, f
        self.cat_weights = {
            "salad": 12, "snack": 8, "soup": 10, "meat": 12, "bird": 8, "fish": 8, "veg": 8,
            "grain": 5, "bake": 10, "cake": 7, "dessert": 5, "drink": 4, "sauce": 3,
            "preserve": 5,
        }
        # Body length drives the collection size: these give about 1830 bytes a record,
        # some 25 MB for 13500 recipes.
        self.step_range = (7, 11)
        self.history_share = 0.8
        self.know_share = 0.85
        self.second_way_share = 0.6

    # ---- titles -------------------------------------------------------------------------

    def pick_from(self, groups, exclude):
        rng = self.rng
        for _ in range(20):
            g = rng.choice(groups)
            i = self.by_name[g] if g in self.by_name else rng.choice(self.by_group.get(g) or [None])
            if i is None:
                continue
            if i not in exclude:
                return i
        return None

    def new_spec(self):
        rng = self.rng
        r = Recipe()
        cats = self.cats
        r.cat = rng.choices(cats, weights=[self.cat_weights[c["key"]] for c in cats])[0]
        r.dish = rng.choice(r.cat["dishes"])
        r.main = self.pick_from(r.dish[2] if len(r.dish) > 2 else r.cat["main"], ())
        r.extras = []
        r.style = None
        r.yo = rng.random() >= 0.1
        r.rare = False
        return r

    def make_title(self, r, force_number=False):
        rng = self.rng
        cat = r.cat
        dish, mode = r.dish[:2]
        main = r.main
        extras = []

        def extra():
            e = self.pick_from(cat["extra"], [main] + extras)
            if e is not None:
                extras.append(e)
            return e

        roll = rng.random()
        if cat["head"] and main.head and roll < 0.18:
            t = main.name
            k = rng.random()
            if k < 0.45 and extra():
                t += " " + with_s(extras[0].instr)
            elif k < 0.65 and extra() and extra():
                t += " " + with_s(extras[0].instr) + " и " + extras[1].instr
            need_style = not extras
        elif roll < 0.26:
            t = "%s «%s»" % (dish, rng.choice(vocab.NAMES))
            if rng.random() < 0.5:
                t += " " + with_s(main.instr)
            need_style = False
        else:
            k = rng.random()
            if mode == "iz":
                t = "%s из %s" % (dish, main.gen)
                if k < 0.40 and extra():
                    t += " " + with_s(extras[0].instr)
                elif k < 0.55 and extra() and extra():
                    t += " " + with_s(extras[0].instr) + " и " + extras[1].instr
                elif k < 0.65 and extra():
                    t += " и " + extras[0].gen
            elif mode == "s":
                t = "%s %s" % (dish, with_s(main.instr))
                if k < 0.35 and extra():
                    t += " и " + extras[0].instr
                elif k < 0.45 and extra() and extra():
                    t += ", %s и %s" % (extras[0].instr, extras[1].instr)
            else:
                e = extra() or main
                t = "%s %s" % (dish, with_s(e.instr))
                if k < 0.35 and extra():
                    t += " и " + extras[-1].instr
            need_style = False
        r.style = None
        if need_style or rng.random() < 0.35:
            method = cat["method"]
            pool = vocab.STYLES
            if method in vocab.HOT_METHODS and rng.random() < 0.4:
                pool = vocab.STYLES_HOT
            elif method in vocab.SWEET_METHODS and rng.random() < 0.2:
                pool = vocab.STYLES_SWEET
            r.style = rng.choice(pool)
            if r.style.startswith("с ") and " с" in t:
                r.style = rng.choice(vocab.STYLES)
            t += " " + r.style
        if force_number or rng.random() < 0.05:
            t += " №%d" % rng.randint(2, 999)
        r.extras = extras
        if not r.yo:
            t = no_yo(t)
        return t

    def make_titles(self, recipes):
        """Give every recipe a title that is unique and that no other title contains.

        The program finds a recipe by the first title line containing the requested
        title, so a title inside a longer one would fetch the wrong record. Titles
        start with a capital letter, so one title can only stand inside another where
        that one has a capital letter: looking up every such substring is exact.
        """
        used = set()
        for r in recipes:
            r.title = self.unused_title(r, used, lambda t: True)
            used.add(r.title)
        for _ in range(50):
            contained = set()
            for r in recipes:
                contained.update(self._inner(r.title, used))
            if not contained:
                return
            for r in recipes:
                if r.title in contained:
                    used.discard(r.title)
                    r.title = self.unused_title(
                        r, used, lambda t: not any(True for _ in self._inner(t, used)))
                    used.add(r.title)
        raise SystemExit("could not make titles free of containment")

    def unused_title(self, r, used, fits):
        for attempt in range(40):
            t = self.make_title(r, force_number=attempt >= 20)
            if t not in used and fits(t):
                return t
        # A crowded combination: a serial number above the random ones is unique.
        self.serial += 1
        return "%s №%d" % (t.rsplit(" №", 1)[0], self.serial)

    @staticmethod
    def _inner(t, titles):
        """Titles of the set that stand inside t, t itself excluded."""
        n = len(t)
        for p in range(n):
            if t[p].isupper():
                for q in range(p + 2, n + 1):
                    s = t[p:q]
                    if s in titles and (p, q) != (0, n):
                        yield s

    # ---- bodies -------------------------------------------------------------------------

    def qty(self, unit):
        rng = self.rng
        c = rng.choice
        if unit == "g":
            v = c([50, 100, 150, 200, 250, 300, 300, 400, 500, 500, 600, 700, 800])
            return c(["%d г" % v, "%d г" % v, "%d гр." % v]) if rng.random() < 0.9 else \
                c(["1 кг", "1,5 кг", "2 кг"])
        if unit == "pc":
            return c(["1 шт.", "2 шт.", "3 шт.", "4 шт.", "5 шт.", "6 шт.", "1-2 шт.",
                      "2-3 шт."])
        if unit == "ml":
            return c(["100 мл", "150 мл", "200 мл", "250 мл", "300 мл", "500 мл", "0,5 л",
                      "1 л", "1 стакан", "0,5 стакана"])
        if unit == "l":
            return c(["1 л", "1,5 л", "2 л", "2,5 л", "3 л"])
        if unit == "tbsp":
            return c(["1 ст. л.", "2 ст. л.", "3 ст. л.", "4 ст. л.", "2 ст. ложки",
                      "1 столовая ложка", "3-4 ст. л."])
        if unit == "tsp":
            return c(["0,5 ч. л.", "1 ч. л.", "2 ч. л.", "1 чайная ложка", "1/3 ч. л."])
        if unit == "taste":
            return "по вкусу"
        if unit == "bunch":
            return c(["1 пучок", "0,5 пучка", "2 пучка", "несколько веточек"])
        if unit == "clove":
            return c(["2 зубчика", "3 зубчика", "4-5 зубчиков", "1 головка"])
        if unit == "glass":
            return c(["1 стакан", "1,5 стакана", "2 стакана", "0,5 стакана", "200 г"])
        if unit == "pinch":
            return c(["щепотка", "на кончике ножа", "1 пакетик"])
        if unit == "slice":
            return c(["3 ломтика", "4 куска", "0,5 батона", "6 ломтиков"])
        if unit == "yeast":
            return c(["1 пакетик", "11 г", "20 г", "25 г", "50 г"])
        if unit == "can":
            return c(["1 банка", "0,5 банки", "1 банка (400 г)", "1 банка (250 г)"])
        return "по вкусу"

    def ingr_line(self, ing, dash):
        rng = self.rng
        notes = vocab.NOTES_BY_GROUP.get(ing.group)
        note = (" " + rng.choice(notes)) if notes and rng.random() < 0.15 else ""
        return "%s%s%s%s" % (ing.name, note, dash, self.qty(ing.unit))

    def fill(self, template, ctx):
        rng = self.rng
        return template.format(t=rng.choice([5, 7, 10, 15, 20, 25, 30, 40, 45, 60]),
                               T=rng.choice([160, 170, 180, 180, 190, 200, 220]),
                               n=rng.randint(2, 4), **ctx)

    def step(self, template, ctx, needs, clause=False):
        """One step; an ingredient the step names in brackets joins the recipe."""
        if template.startswith("["):
            name, template = template[1:].split("]", 1)
            needs.append(self.by_name[name])
        text = self.fill(template, ctx)
        if clause and text.endswith(".") and not text.endswith(">."):
            heat = any(w in text for w in vocab.HEAT_WORDS)
            text = text[:-1] + self.rng.choice(vocab.HEAT_CLAUSES if heat else vocab.CLAUSES) + "."
        return text

    def make_body(self, r):
        rng = self.rng
        cat = r.cat
        method = cat["method"]
        main = r.main
        chosen = [main] + [e for e in r.extras if e is not main]
        fillers = [self.by_name[f] for f in cat["fillers"]]
        for f in rng.sample(fillers, min(len(fillers), rng.randint(3, 8))):
            if f not in chosen:
                chosen.append(f)
        if rng.random() < 0.4:
            e = self.pick_from(cat["extra"], chosen)
            if e is not None:
                chosen.append(e)
        sauce = []
        if method in SAUCED and rng.random() < 0.45:
            pool = [self.by_name[n] for n in SAUCE_POOL]
            sauce = [i for i in rng.sample(pool, rng.randint(3, 5)) if i not in chosen]
            if len(sauce) < 2:
                sauce = []

        # Spices and sauces make poor objects of "добавить {X}".
        others = [i for i in chosen[1:] if i.group not in PLAIN_GROUPS] or chosen[:1]
        ox = rng.choice(others)
        oy = rng.choice(others)
        sauces = [i for i in chosen if i.group in ("sauce", "dairy", "oil")]
        ctx = dict(M=main.acc, Mc=cap(main.acc), X=ox.acc, Y=oy.acc,
                   S=(rng.choice(sauces).instr if sauces else "растительным маслом"))

        needs = []
        steps = []
        for i in chosen[:rng.randint(1, 3)]:
            prep = vocab.PREP.get(i.group)
            if prep:
                steps.append(self.fill(rng.choice(prep), dict(Ic=cap(i.acc))))
        bank = vocab.STEPS[method]
        k = max(2, min(rng.randint(*self.step_range) - len(steps), len(bank)))
        for n in sorted(rng.sample(range(len(bank)), k)):
            steps.append(self.step(bank[n], ctx, needs, clause=rng.random() < 0.5))
        if rng.random() < 0.15:
            steps.insert(rng.randrange(len(steps)),
                         "<Внимание!> Не оставляйте блюдо без присмотра на этом этапе.")
        if sauce:
            names = [i.acc for i in sauce]
            steps.insert(len(steps) // 2 + 1,
                         "Для соуса смешать %s и %s, посолить и поперчить по вкусу." % (
                             ", ".join(names[:-1]), names[-1]))
            steps.insert(len(steps) // 2 + 2,
                         self.fill("Дать соусу постоять {t} минут, чтобы вкусы соединились.",
                                   ctx))
        steps.append(rng.choice(vocab.FINISH))
        second = []
        if rng.random() < self.second_way_share:
            for n in sorted(rng.sample(range(len(bank)), min(len(bank), rng.randint(3, 6)))):
                second.append(self.step(bank[n], ctx, needs))
        for i in needs:
            if i not in chosen and i not in sauce:
                chosen.append(i)

        lines = []
        intro = [s.format(city=rng.choice(vocab.CITIES))
                 for s in rng.sample(vocab.INTROS, rng.choice((1, 2, 3, 3)))]
        if rng.random() < self.history_share:
            intro.extend(rng.sample(vocab.HISTORY, rng.randint(1, 4)))
        lines.append(" ".join(intro))
        if rng.random() < 0.04:
            # A grey span that runs over a line end.
            lines.append("(Если нет свежих продуктов,")
            lines.append("можно взять замороженные.)")
        lines.append("")

        dash = rng.choice((" — ", " — ", " - ", ": ", " – "))
        if method in ("bake", "cake") and rng.random() < 0.7:
            dough = [i for i in chosen if i.group in ("bake", "egg", "dairy", "oil")]
            rest = [i for i in chosen if i not in dough]
            lines.append("Для теста:")
            lines.extend(self.ingr_line(i, dash) for i in dough)
            lines.append("")
            lines.append("Для начинки:" if method == "bake" else "Для крема и украшения:")
            lines.extend(self.ingr_line(i, dash) for i in rest)
        else:
            lines.append(rng.choice(("Ингредиенты:", "Продукты:", "Вам понадобится:",
                                     "Состав:")))
            lines.extend(self.ingr_line(i, dash) for i in chosen)
        if r.rare:
            lines.append("Паста %sа%s1 ч. л." % (RARE_WORD, dash))
        if sauce:
            lines.append("")
            lines.append(rng.choice(("Для соуса:", "Для заправки:")))
            lines.extend(self.ingr_line(i, dash) for i in sauce)
        lines.append("")

        lines.append(rng.choice(("Приготовление:", "Способ приготовления:", "Готовим:")))
        if rng.random() < 0.6:
            lines.extend("%d. %s" % (n + 1, s) for n, s in enumerate(steps))
        else:
            lines.extend(steps)
        lines.append("")
        if second:
            lines.append(rng.choice(("Второй способ:", "Можно приготовить иначе:",
                                     "Способ для тех, кто спешит:")))
            lines.extend(second)
            lines.append("")

        if rng.random() < 0.35:
            lines.append(self.fill(rng.choice(vocab.VARIANTS), ctx))
        if rng.random() < 0.5:
            lines.append(rng.choice(vocab.SERVING))
        if rng.random() < self.know_share:
            lines.append("Полезно знать: " + " ".join(rng.sample(vocab.TIPS, rng.randint(2, 4))))
        if rng.random() < 0.45:
            topic = rng.choice(vocab.METHOD_TOPICS[method])
            lines.append("Совет: %s Подробнее - {%s}." % (rng.choice(vocab.TIPS), topic))
        elif rng.random() < 0.2:
            lines.append("Совет: %s" % rng.choice(vocab.TIPS))
        if rng.random() < 0.04:
            lines.append('Подавать с соусом "%s".' % rng.choice(("Тартар", "Бешамель",
                                                               "Сацебели", "Ткемали")))
        serv = rng.randint(2, 10)
        lines.append("Выход: %d %s." % (serv, "порции" if serv < 5 else "порций"))
        if rng.random() < 0.7:
            h, m = rng.randint(0, 3), rng.choice((0, 10, 15, 20, 30, 40, 45, 50))
            if h and m:
                spent = "%d ч %d мин." % (h, m)
            elif h:
                spent = "%d ч." % h
            else:
                spent = "%d мин." % max(m, 15)
            lines.append("Время приготовления: " + spent)
        if rng.random() < 0.2:
            lines.append("Калорийность одной порции: около %d ккал." % rng.randint(90, 750))

        if not r.yo:
            lines = [no_yo(l) for l in lines]
        return lines, chosen + sauce

    def picture_lines(self, rid):
        rng = self.rng
        p = rng.random()
        if p < 0.04:
            return "r%05da.gif" % rid, "r%05db.gif" % rid
        if p < 0.06:
            return "", "r%05d.gif" % rid
        if p < 0.07:
            return "R%05d.GIF" % rid, "R%05d.GIF" % rid
        if p < 0.08:
            return "", "foto%05d.jpg" % rid
        return "", ""

    def header_lines(self):
        rng = self.rng
        out = []
        if rng.random() < 0.3:
            out.append("Кухня: " + rng.choice(vocab.CUISINES))
        if rng.random() < 0.15:
            out.append("Автор: " + rng.choice(vocab.FIRST_NAMES))
        if rng.random() < 0.1:
            out.append("Добавлено: %02d.%02d.%d" % (rng.randint(1, 28), rng.randint(1, 12),
                                                   rng.randint(1999, 2004)))
        return out

    # ---- files --------------------------------------------------------------------------

    def volume_names(self):
        return ["base%02d.txt" % k for k in range(1, self.nv)] + ["том%d.txt" % self.nv]

    def run(self):
        rng = self.rng
        recipes = [self.new_spec() for _ in range(self.n)]
        self.make_titles(recipes)
        # Title lines are stored untrimmed; a few carry trailing blanks as typed.
        for r in recipes:
            r.padded = rng.random() < 0.003
            if r.padded:
                r.title += " " * rng.randint(1, 3)

        order = list(range(self.n))
        rng.shuffle(order)
        per = [self.n // self.nv + (1 if k < self.n % self.nv else 0) for k in range(self.nv)]
        volumes = []
        pos = 0
        for k in range(self.nv):
            vol = [recipes[i] for i in order[pos:pos + per[k]]]
            pos += per[k]
            for r in vol:
                r.volume = k
            volumes.append(vol)

        # The rare word goes into the first, a middle and the last volume.
        for k in sorted({0, self.nv // 2, self.nv - 1}):
            if volumes[k]:
                volumes[k][len(volumes[k]) // 2].rare = True

        self.usage = {}
        self.volume_text = []
        rid = 0
        for k, vol in enumerate(volumes):
            out = ["Снедарь. Том %d." % (k + 1)]
            for r in vol:
                rid += 1
                body, chosen = self.make_body(r)
                for i in chosen:
                    self.usage[i.name] = self.usage.get(i.name, 0) + 1
                p1, p2 = self.picture_lines(rid)
                out.append(START)
                out.append(r.title)
                out.append(p1)
                out.append(p2)
                out.extend(self.header_lines())
                out.append(LIST)
                out.extend(body)
                out.append(STOP)
                if rng.random() < 0.2:
                    out.append("")
            self.volume_text.append(out)
        self.recipes = recipes
        self.volumes = volumes

    def catalog(self):
        """Sections by category, then kind of dish or main group, then main ingredient."""
        tree = {}
        for r in self.recipes:
            cat = r.cat
            if len(cat["main"]) == 1:
                sub = r.dish[0]
            else:
                sub = "%s %s" % (cat["prefix"], vocab.GROUP_LABELS[r.main.group])
            tree.setdefault(cat["section"], {}).setdefault(sub, {}).setdefault(
                r.main.name, []).append(r.title)

        rank = {t: n for n, t in enumerate(sorted((r.title for r in self.recipes), key=sort_key))}
        for subs in tree.values():
            for mains in subs.values():
                for m in mains:
                    mains[m].sort(key=rank.get)
        cat_order = [c["section"] for c in self.cats]
        ingr_order = {i.name: n for n, i in enumerate(self.items)}
        sub_order = {}
        for c in self.cats:
            if len(c["main"]) == 1:
                subs = [d[0] for d in c["dishes"]]
            else:
                subs = ["%s %s" % (c["prefix"], vocab.GROUP_LABELS[g]) for g in c["main"]]
            for s in subs:
                sub_order.setdefault((c["section"], s), len(sub_order))

        def build(min_leaf):
            lines = []
            sections = 0
            for cs in cat_order:
                if cs not in tree:
                    continue
                lines.append(cs)
                sections += 1
                subs = tree[cs]
                for sub in sorted(subs, key=lambda s: (sub_order.get((cs, s), len(sub_order)), s)):
                    lines.append("\t" + sub)
                    sections += 1
                    loose = []
                    for m in sorted(subs[sub], key=lambda m: ingr_order[m]):
                        titles = subs[sub][m]
                        if len(titles) >= min_leaf:
                            lines.append("\t\t" + m)
                            sections += 1
                            lines.extend("\t\t\t" + t for t in titles)
                        else:
                            loose.extend(titles)
                    lines.extend("\t\t" + t for t in sorted(loose, key=rank.get))
            return lines, sections

        # About one section for every 13.5 recipes, as in the real collection.
        target = round(self.n * 1000 / 13500)
        best = None
        for min_leaf in range(1, 40):
            lines, sections = build(min_leaf)
            if best is None or abs(sections - target) < abs(best[1] - target):
                best = (lines, sections)
        return best

    def ingr_lst(self):
        """About 150 lines: the ingredients the recipes use most, and a few rare ones."""
        listed = [i for i in self.items if i.listed]
        listed.sort(key=lambda i: (-self.usage.get(i.name, 0), sort_key(i.name)))
        lines = [":".join([i.name] + i.alts) for i in listed[:130]]
        lines.extend(l for l in vocab.EXTRA_INGR_LINES.splitlines() if l)
        lines.sort(key=lambda l: sort_key(l.split(":")[0]))
        # matchIng takes the first line containing the chosen name.
        for n, l in enumerate(lines):
            name = l.split(":")[0]
            first = next(k for k, m in enumerate(lines) if name in m)
            assert first == n, "ingredient %s is found on line %d" % (name, first)
        return lines

    def clovar(self):
        words = {}

        def add(text, weight):
            for w in text.replace(",", " ").replace(".", " ").replace("«", " ").replace(
                    "»", " ").split():
                w = w.lower().strip("!?:;()<>{}\"-")
                if len(w) >= 3 and all("а" <= ch <= "я" or ch in "ё-" for ch in w):
                    words[w] = words.get(w, 0) + weight

        for r in self.recipes:
            add(r.title, 1000)
        for vol in self.volume_text:
            for line in vol[:3000]:
                add(line, 1)
        add(vocab.DICTIONARY_TERMS, 0)
        words.pop(RARE_WORD + "а", None)
        ranked = sorted(words, key=lambda w: (-words[w], w))[:2000]
        return sorted(ranked, key=sort_key)

    def svas(self):
        keys = {}
        for c in self.cats:
            for d in (d[0] for d in c["dishes"]):
                keys.setdefault(d.split()[0].upper(), None)
        for i in self.items:
            if i.listed and i.alts:
                keys.setdefault(i.alts[0].upper(), None)
        for s in vocab.STYLES[:30] + vocab.STYLES_HOT[:10]:
            keys.setdefault(s.upper(), None)
        out = ["Вставки секретов в тексты рецептов"]
        rng = self.rng
        for k in keys:
            out.append("####")
            out.append(k)
            out.extend(rng.sample(vocab.SVAS_LINES, rng.randint(1, 3)))
        return out, len(keys)

    def secrets(self):
        rng = self.rng
        items = []
        for nom, acc in vocab.SECRET_TOPICS:
            for t in vocab.SECRET_TITLES:
                items.append(t.format(nom=nom, acc=acc, Nom=cap(nom)))
        rng.shuffle(items)
        out = ["Секреты кулинара"]
        for t in items:
            out.append("####")
            out.append(t)
            text = rng.sample(vocab.SECRET_LINES, rng.randint(2, 4))
            if rng.random() < 0.2:
                text.insert(1, "")
            out.extend(text)
        return out, len(items)


# Russian dictionary order: ё right after е, letter case only breaks ties.
_YO_LAST = str.maketrans({"ё": "е\uffff"})


def sort_key(s):
    return (s.lower().translate(_YO_LAST), s)


def write_lines(path, lines):
    data = "".join(l + "\r\n" for l in lines).encode("cp1251")
    with open(path, "wb") as f:
        f.write(data)
    return len(data)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("outdir")
    ap.add_argument("--recipes", type=int, default=13500)
    ap.add_argument("--volumes", type=int, default=10)
    ap.add_argument("--seed", type=int, default=1)
    a = ap.parse_args(argv)
    if not 1 <= a.volumes <= 49:
        ap.error("--volumes must be 1 to 49: the program reads only 49 volume names")
    if a.recipes < a.volumes:
        ap.error("--recipes must be at least --volumes")

    t0 = time.monotonic()
    g = Generator(a.recipes, a.volumes, a.seed)
    g.run()

    db = os.path.join(a.outdir, "db")
    os.makedirs(db, exist_ok=True)
    # Derived files of an earlier run or of the program would describe other volumes.
    for stale in ("base.ndx", "element.inf"):
        p = os.path.join(db, stale)
        if os.path.exists(p):
            os.remove(p)

    names = g.volume_names()
    sizes = {}
    sizes["base.inf"] = write_lines(os.path.join(db, "base.inf"), names)
    vol_bytes = 0
    for name, text in zip(names, g.volume_text):
        vol_bytes += write_lines(os.path.join(db, name), text)
    cat_lines, n_sections = g.catalog()
    sizes["base.lst"] = write_lines(os.path.join(db, "base.lst"), cat_lines)
    ingr = g.ingr_lst()
    sizes["ingr.lst"] = write_lines(os.path.join(db, "ingr.lst"), ingr)
    words = g.clovar()
    sizes["clovar.lst"] = write_lines(os.path.join(db, "clovar.lst"), words)
    svas, n_svas = g.svas()
    sizes["svas.db"] = write_lines(os.path.join(db, "svas.db"), svas)
    secret, n_secret = g.secrets()
    sizes["secret.db"] = write_lines(os.path.join(db, "secret.db"), secret)
    sizes["links.inf"] = write_lines(os.path.join(db, "links.inf"), [
        "<http://www.example.org/> - кулинарные рецепты со всего света"])
    sizes["corp.inf"] = write_lines(os.path.join(db, "corp.inf"), [
        "Синтетическая коллекция рецептов для измерений. Все тексты созданы генератором."])

    # Benchmark words.
    last = [r for r in g.volumes[-1] if not r.padded]
    picks = [last[(len(last) - 1) * k // 4] for k in range(5)] if len(last) >= 5 else last
    seen = set()
    for r in picks:
        if r.title not in seen:
            seen.add(r.title)
            print("last-volume-title: " + r.title)
    print("rare-word: " + RARE_WORD)
    print("common-word: " + COMMON_WORD)
    print("cyrillic-word: " + pick_dictionary_word(g, words))
    three = [l.split(":")[0] for l in ingr if len([f for f in l.split(":")[1:] if f]) == 3
             and l.count(":") == 3]
    three.sort(key=lambda n: (-g.usage.get(n, 0), sort_key(n)))
    # A tiny collection may use fewer of them; an unused one would find nothing.
    for n in [n for n in three if g.usage.get(n)][:5]:
        print("ingredient: " + n)

    dt = time.monotonic() - t0
    sys.stderr.write(
        "recipes %d in %d volumes, %d bytes (%.1f MB); catalog %d lines, %d sections; "
        "ingredients %d; words %d; svas groups %d; secrets %d; %.1f s\n"
        % (a.recipes, a.volumes, vol_bytes, vol_bytes / 1e6, len(cat_lines), n_sections,
           len(ingr), len(words), n_svas, n_secret, dt))
    return 0


def pick_dictionary_word(g, words):
    """A dictionary word that some hundred titles hold as a whole word."""
    counts = {}
    wordset = set(words)
    for r in g.recipes:
        for w in set(r.title.replace(",", " ").replace(".", " ").split()):
            w = w.lower()
            if w in wordset:
                counts[w] = counts.get(w, 0) + 1
    want = max(1, len(g.recipes) // 100)
    cands = [w for w in words if counts.get(w, 0) and len(w) >= 5]
    return min(cands, key=lambda w: (abs(counts[w] - want), sort_key(w)))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

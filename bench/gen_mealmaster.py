#!/usr/bin/python3
"""Writes N generated MealMaster recipes (UTF-8, a few letters Windows-1251
cannot hold) to stdout, for the import benchmark."""
import random
import sys

n = int(sys.argv[1])
rnd = random.Random(7)
words = ["мука", "сахар", "соль", "яйца", "молоко", "масло", "crème", "jalapeño", "лук", "морковь",
         "капуста", "свёкла", "перец", "чеснок", "sauté", "rosé", "вода", "рис", "гречка", "творог"]
units = ["c ", "ts", "tb", "lb", "oz", "g ", "kg", "md", "lg", "  "]
amounts = ["1", "2", "1/2", "1 1/2", "3", "1/4", "200", "4"]
out = sys.stdout
for i in range(n):
    out.write("MMMMM----- Recipe via Meal-Master (tm) v8.02\n\n")
    out.write("      Title: Блюдо %d %s\n" % (i, rnd.choice(words)))
    out.write(" Categories: Тест, %s\n" % rnd.choice(words))
    out.write("      Yield: %d порции\n\n" % rnd.randint(1, 8))
    for _ in range(rnd.randint(4, 10)):
        out.write("%7s %s %s\n" % (rnd.choice(amounts), rnd.choice(units), " ".join(rnd.sample(words, 2))))
    out.write("\n")
    for _ in range(rnd.randint(2, 4)):
        line = " ".join(rnd.choice(words) for _ in range(12))
        out.write("  %s, ½ стакана.\n  %s.\n\n" % (line, line[:40]))
    out.write("MMMMM\n\n")

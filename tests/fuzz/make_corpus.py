#!/usr/bin/python3
"""Writes the seed corpus of every fuzz harness from data/ and the test fixtures.

Parts of one input are joined by the two bytes 00 FE, as the harnesses split them.
Run it again after data/ changes; the seeds are small on purpose (a few records
each), so the fuzzers spend their time on mutations, not on reading.
"""
import os
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
DATA = ROOT / "data"
OUT = ROOT / "tests" / "fuzz" / "corpus"
SEP = b"\x00\xfe"
CRLF = b"\r\n"


def read(rel):
    return (DATA / rel).read_bytes()


def cp(text):
    return text.encode("cp1251")


def lines(text):
    return CRLF.join(cp(l) for l in text.split("\n")) + CRLF


def head_records(volume, n):
    """The first n records of a volume, cut at the stop line of record n."""
    stop = b"@@@@@-STOP-@@@@@@"
    at = 0
    for _ in range(n):
        at = volume.find(stop, at)
        if at < 0:
            return volume
        at += len(stop) + 2
    return volume[:at]


def head_lines(data, n):
    return CRLF.join(data.split(CRLF)[:n]) + CRLF


def write(harness, name, *parts):
    folder = OUT / harness
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(SEP.join(parts))


def main():
    vol1 = read("db/vol1.dat")
    vol2 = read("db/vol2.dat")
    soups = read("db/супы.txt")
    # Lines and finders: volumes cut short, markers and Cyrillic queries.
    write("scan", "volume_start", head_records(vol1, 2), b"@@@@@-START-@@@@@", b"\x01\x02\x03\x00\x01")
    write("scan", "volume_crlf_mixed", head_records(soups, 2).replace(b"\r\n", b"\n", 3).replace(b"\r\n", b"\r", 2),
          cp("соль"), b"\x01\x00\x01\x01")
    write("scan", "cyrillic_case", cp("Борщ ЩИ щи Ёж ёж\r\nсоль\r\n"), cp("ЁЖ"), cp("щи"))
    # Volumes with a query, svas.db and ingr.lst.
    write("volume", "sample_volume", head_records(vol1, 3), cp("соль"), head_lines(read("db/svas.db"), 12),
          head_lines(read("db/ingr.lst"), 8))
    write("volume", "second_volume", head_records(vol2, 2), cp("МУКА"), b"", b"")
    write("volume", "start_marker_last", b"@@@@@-START-@@@@@\r\n\xc0\r\n\r\n\r\n#####-LIST-######\r\nx\r\n"
          b"@@@@@-STOP-@@@@@@\r\n@@@@@-START-@@@@@", b"x", b"", b"")
    write("volume_list", "sample_list", read("db/base.inf"))
    write("volume_list", "with_empty_and_repeat", b"a.dat\r\n\r\na.dat\r\n..\r\nnone.dat")
    write("catalog", "sample_catalog", head_lines(read("db/base.lst"), 30),
          lines("[checkpoint]\n2\n5\n7\n[END checkpoint]"), cp("суп"))
    write("catalog", "too_deep", lines("Супы\n\t\tБорщ\nЩи"), lines("[checkpoint]\n0\n1"), b"")
    rec = lines("вступление\n####\nМой борщ\nСвёкла\nКапуста\n####\nЩи\n####")
    write("user_files", "personal_records", rec, cp("Мой борщ"), cp("Новый\r\nтекст"), lines("одна\nдве"))
    write("user_files", "preamble_without_end", b"no line end", cp("Щи"), b"", b"")
    write("user_files", "ratings_store", lines("####\nБорщ\n5\nОценка от 01.02.2003\nвкусно\n####\nЩи\n2"),
          cp("Борщ"), b"", lines("хорошо\n\nочень"))
    write("comment", "comment_file", cp("Борщ  "), lines("вкусно\nочень"), cp("строка 1\nстрока 2\n"))
    write("comment", "dot_names", b"..", b"x", b"")
    write("settings", "sample_settings", lines("1\n0\n/home/user/images\n1\n0"), lines("proxy.local\n3128\n1"))
    write("settings", "two_groups", lines("0\n1\nкартинки\n0\n1\n1\n1"), b"host")
    write("ingredients", "sample_lists", read("db/ingr.lst"), cp("свёкла капуста"), cp("Морковь"),
          read("db/clovar.lst"))
    write("secrets", "sample_secrets", head_lines(read("db/secret.db"), 40), cp("соль"), cp("бульон"))
    write("secrets", "web_link", lines("####\nКак варить\nДолго."), b"", b"see http://example.org/x ")
    write("reference", "sample_tables", read("db/table.inf").split(CRLF)[0] + CRLF + b"t1.txt" + CRLF,
          read("db/" + read("db/table.inf").split(CRLF)[1].decode("cp1251")),
          head_lines(read("db/kod.inf"), 20), b"460", read("kalory/index.lst"), read("kalory/1.db"))
    write("reference", "unsafe_table_name", lines("Таблица\n../etc\nДругая\nt1.txt"), lines("1001\nA"),
          b"", b"4", b"", b"")
    write("spans", "recipe_text", cp("\x00Смешать <муку> и (соль), \"быстро\" {Секрет}\nдальше (без конца\n)}{"))
    write("spans", "links_only", b"\x01{a}{b\n}c{")
    write("print", "sample_list", head_records(vol1, 3), rec, cp("Мой борщ\nЩи"), lines("вкусно"), cp("меню"))
    write("print", "title_in_body", b"@@@@@-START-@@@@@\r\nA\r\n\r\n\r\n#####-LIST-######\r\nA\r\nb\r\n"
          b"@@@@@-STOP-@@@@@@\r\n", b"", b"A", b"", b"x")
    szdd = b"SZDD\x88\xf0\x27\x33A\x00\x05\x00\x00\x00\xffhello"
    write("exchange", "sample_files", b"001002003", szdd, lines("12\n3\n01.02.2003"),
          lines("Борщ\t01.02.2003\t12\t3\tserver1\nЩи\t\t5\t0\tserver2\nКаша\t02.02.2003\t\t1\tserver1"))
    # An update applied from a folder: a block of each command, one applied twice,
    # names that leave db/; the server list and the three pages.
    write("update", "local_blocks", lines("#one\n$a.dba\n@b.lst\n#end\n#two\n<keep.dat\n$A.DBA\n#end\n#one"),
          head_records(vol1, 1), lines("vol1.dat\nЩи"), lines("http://127.0.0.1/\n\nhttp://127.0.0.1:8080"),
          lines("http://a/\nftp://b/\nhttps://c/"))
    write("update", "escaping_names", lines("#x\n$../a.dba\n@/etc/b.lst\n^..\n<\n$a.dba^b.lst\n#end\n#y\n@b.lst"),
          b"", b"", b"", b"")
    write("update", "empty_line_in_block", lines("#on\n\n$a.dba\n#end"), b"x", b"", b"", b"")
    for gif in sorted((DATA / "images").glob("*.gif"))[:3]:
        write("gif", gif.stem, gif.read_bytes())
    for gif in sorted((ROOT / "tests" / "data").glob("*.gif")):
        write("gif", gif.stem, gif.read_bytes())


if __name__ == "__main__":
    sys.exit(main())

#!/bin/sh
# snedar-cli compose / export / print --pdf / emf, read back by pdftotext, emf2svg-conv and file.
set -eu
. "$(dirname "$0")/scratch.sh"
mkdir -p "$app/db" "$app/comment"

w soups.txt > "$app/db/base.inf"
w '@@@@@-START-@@@@@' 'Борщ' '' '' '#####-LIST-######' 'Свёкла 300 г' 'Борщ' '	Варить 2 часа & подать' '@@@@@-STOP-@@@@@@' \
  '@@@@@-START-@@@@@' 'Уха' '' '' '#####-LIST-######' 'Рыба' '@@@@@-STOP-@@@@@@' > "$app/db/soups.txt"
w '####' 'Мой пирог' 'Тесто' > "$app/userbase.db"
w 'Очень вкусно' 'Борщ' > "$app/comment/Борщ"
printf '0\r\n0\r\n\r\n0\r\n0\r\n' > "$app/snedar.ini"

expected="Борщ
  Свёкла 300 г
  	Варить 2 часа & подать

Комментарий:
  Очень вкусно

Мой пирог
  Тесто


Нет такого


Уха
  Рыба

"
[ "$(run compose "Борщ" "Мой пирог" "Борщ" "Нет такого" "Уха"; echo .)" = "$expected
." ] || fail "compose: $(run compose "Борщ" "Мой пирог" "Борщ" "Нет такого" "Уха")"

# Export: Windows-1251, CR LF after every line, the name as the save panel takes it.
out=$(run export "список" "Уха")
[ "$out" = "$app/список.txt" ] || fail "export path: $out"
[ "$(od -An -tx1 "$app/список.txt")" = "$(w 'Уха' '  Рыба' '' '' | od -An -tx1)" ] || fail "export bytes"
[ "$(run export "" "Уха")" = "$app/.txt" ] || fail "an empty name writes .txt"
mkdir "$app/out"
[ "$(run export "$app/out/list" "Уха" "Борщ")" = "$app/out/list" ] || fail "a path is taken as it is"
[ ! -e "$app/out/list.txt" ] || fail "no .txt after a path"
printf 'old' > "$app/old.txt"
run export "old" "Уха" >/dev/null
[ "$(od -An -tx1 "$app/old.txt")" = "$(w 'Уха' '  Рыба' '' '' | od -An -tx1)" ] || fail "an existing file is replaced"
err=$(run export "$app/missing/x.txt" "Уха" 2>&1) && fail "a folder that does not exist must fail"
[ "$err" = "Не удается создать файл \"$app/missing/x.txt\"" ] || fail "export error: $err"

# Every composed line in order in the PDF pages (tabs as blanks).
{ w '@@@@@-START-@@@@@' 'Длинный' '' '' '#####-LIST-######'
  for i in $(seq 1 150); do w "строка $i, достаточно длинная, чтобы перенестись на вторую строку листа при ширине в пять дюймов"; done
  w '@@@@@-STOP-@@@@@@'; } >> "$app/db/soups.txt"
[ "$(run print --pdf "$app/out.pdf" "Борщ" "Длинный" "Мой пирог" "Уха")" = "$app/out.pdf" ] || fail "print names the file"
pages=$(pdfinfo "$app/out.pdf" | sed -n 's/^Pages: *//p')
# 63 composed lines a page would make 3 pages running off the sheet.
[ "$pages" -ge 5 ] || fail "150 wrapped lines make at least 5 pages, got $pages"
[ "$(file -b --mime-type "$app/out.pdf")" = application/pdf ] || fail "not a PDF"
# Wrapped lines come back as several lines: compare the words in order.
words() { tr -s ' \t\f\r\n' '\n\n\n\n\n' | grep -v '^$'; }
run compose "Борщ" "Длинный" "Мой пирог" "Уха" | words > "$app/want"
pdftotext "$app/out.pdf" - | words > "$app/got"
cmp -s "$app/want" "$app/got" || fail "pdftotext: $(diff "$app/want" "$app/got" | head)"

# EMF pages: names "%6s%.2d" in the current folder, each an EMF holding its text.
cd "$app"
[ "$(run emf abc "Борщ" "Уха")" = "   abc01" ] || fail "emf names"
[ "$(file -b "   abc01" | cut -d' ' -f1-3)" = "Windows Enhanced Metafile" ] || fail "file: $(file -b "   abc01")"
emf2svg-conv -i "   abc01" -o page.svg
for line in "Борщ" "Свёкла 300 г" "Комментарий:" "Очень вкусно" "Рыба"; do
  grep -q "$line" page.svg || fail "svg lacks $line"
done
grep -q 'Варить 2 часа &amp; подать\|Варить 2 часа \& подать' page.svg || grep -q 'CDATA\[.*Варить 2 часа & подать' page.svg || fail "ampersand"
printf 'stale' > REPORT01
[ "$(run emf REPORT "Борщ" "Уха" "Мой пирог" "Борщ")" = "REPORT01" ] || fail "one page, one file"
[ "$(head -c 4 REPORT01 | od -An -tx1)" = " 01 00 00 00" ] || fail "REPORT01 replaced by an EMF"
err=$(run emf "$app/нет/REPORT" "Борщ" 2>&1) && fail "a folder that does not exist must fail"
[ "$err" = "Не удается создать файл \"$app/нет/REPORT01\"" ] || fail "emf error: $err"

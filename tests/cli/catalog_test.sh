#!/bin/sh
# snedar-cli show / catalog / link over a small collection written as real data are.
set -eu
. "$(dirname "$0")/scratch.sh"
mkdir -p "$app/db" "$app/comment"

w v.txt > "$app/db/base.inf"
w '@@@@@-START-@@@@@' 'Торт медовый' '' '' '#####-LIST-######' 'Мёд {Как хранить мёд}' '@@@@@-STOP-@@@@@@' > "$app/db/v.txt"
w '####' 'ТОРТ' 'Коржи пекут заранее.' > "$app/db/svas.db"
w '####' 'Как хранить мёд' 'В стекле.' '####' 'Мёд и тесто' 'Тёплым.' > "$app/db/secret.db"
w 'Хорошо' > "$app/comment/Торт медовый"

expected="Мёд {Как хранить мёд}

Несколько секретов:
Коржи пекут заранее.
--- comment ---
Хорошо"
[ "$("$cli" --app "$app" show 'Торт медовый  ')" = "$expected" ] || fail "show with secrets and comment"
w 1 0 "$app/images" 0 0 > "$app/snedar.ini"
[ "$("$cli" --app "$app" show 'Торт медовый')" = "Мёд {Как хранить мёд}
--- comment ---
Хорошо" ] || fail "show with insert secrets off"
"$cli" --app "$app" show 'Пирог' >/dev/null && fail "a missing title must exit 1"

w 'Выпечка' '	Торты' '	 Торт медовый' '  Торт вафельный' 'Пусто' > "$app/db/base.lst"
printf '[checkpoint]\r\n3\r\n[END checkpoint]\r\n' > "$app/db/user.inf"
tab=$(printf '\t')
[ "$("$cli" --app "$app" catalog)" = "0${tab}0${tab}13${tab}Выпечка
1${tab}1${tab}12${tab}Торты
2${tab}2${tab}0${tab}Торт медовый
3${tab}2${tab}18${tab}Торт вафельный
4${tab}0${tab}13${tab}Пусто" ] || fail "catalog"
# Updates that add to a section name it again: the tree shows one section of
# each name at each level, the later lines joined to it; numbers stay line numbers.
w 'Выпечка' '	Торты' '		Торт медовый' 'Супы' '	Борщ' 'Выпечка' '	Торты' '		Торт вафельный' \
    '	Пироги' '		Пирог' 'Выпечка' '	Кекс' > "$app/db/base.lst"
[ "$("$cli" --app "$app" catalog)" = "0${tab}0${tab}13${tab}Выпечка
1${tab}1${tab}12${tab}Торты
2${tab}2${tab}0${tab}Торт медовый
7${tab}2${tab}0${tab}Торт вафельный
8${tab}1${tab}12${tab}Пироги
9${tab}2${tab}0${tab}Пирог
11${tab}1${tab}0${tab}Кекс
3${tab}0${tab}13${tab}Супы
4${tab}1${tab}0${tab}Борщ" ] || fail "sections of one name merged"
w 'Выпечка' '			Торт' > "$app/db/base.lst"
err=$("$cli" --app "$app" catalog 2>&1 >/dev/null) && fail "a depth error must exit 1"
[ "$err" = 'Invalid level (3) for item "Торт"' ] || fail "depth error: $err"
[ "$("$cli" --app "$app" catalog 2>/dev/null)" = "0${tab}0${tab}0${tab}Выпечка" ] || fail "entries before the error"

[ "$("$cli" --app "$app" link 'Http://example.org/')" = "open: Http://example.org/" ] || fail "address"
[ "$("$cli" --app "$app" link 'мёд')" = "Как хранить мёд
В стекле." ] || fail "secrets of a link (case-sensitive)"
rm "$app/db/secret.db"
"$cli" --app "$app" link 'мёд' >/dev/null 2>&1 && fail "a missing secret file must exit 1"
echo "1 passed, 0 failed"

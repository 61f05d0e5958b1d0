# Sourced by the fault tests. fault_steps COUNTS lists, one word each, the
# steps OP:K:N of a clean run as the shim counted them (COUNTS: "open=N
# write=N fsync=N rename=N"); fault_step WORD sets op, k and n from one;
# fail counts a failure in $failures and goes on; put FILE LINE... writes
# Windows-1251 lines with CR LF.
fault_steps() {
    for op in open write fsync rename; do
        n=$(echo "$1" | tr ' ' '\n' | sed -n "s/^$op=//p")
        k=1
        while [ "$k" -le "${n:-0}" ]; do
            echo "$op:$k:$n"
            k=$((k + 1))
        done
    done
}

fault_step() {
    op=${1%%:*}
    n=${1##*:}
    k=${1#*:}
    k=${k%%:*}
}

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

put() {
    f=$1
    shift
    mkdir -p "$(dirname "$f")"
    printf '%s\r\n' "$@" | iconv -f UTF-8 -t CP1251 >"$f"
}

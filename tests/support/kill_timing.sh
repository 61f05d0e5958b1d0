# Sourced by the kill tests.
now_us() { echo $(($(date +%s%N) / 1000)); }

# kill_delay RUN SPAN_US: seconds to wait before the kill of run RUN of a
# command taking SPAN_US; even runs anywhere in it, odd ones in its second
# half (where files are written and replaced) or just after it.
kill_delay() {
    awk -v i="$1" -v s="$2" -v seed="$1$2" 'BEGIN { srand(seed);
        f = (i % 2 == 0) ? rand() : 0.5 + rand() * 0.6; printf "%.6f", f * s / 1000000 }'
}

# shortest_us PREPARE CMD...: the shortest of three runs of CMD in
# microseconds, PREPARE run before each (the first run reads a cold cache);
# fails when CMD does. What the last run wrote stays, as the reference.
shortest_us() {
    prepare=$1
    shift
    best=
    for k in 1 2 3; do
        $prepare
        t0=$(now_us)
        "$@" >/dev/null || return 1
        t=$(($(now_us) - t0))
        if [ -z "$best" ] || [ "$t" -lt "$best" ]; then best=$t; fi
    done
    echo "$best"
}

#!/bin/sh
# Runs every fuzz harness of a fuzz build for a bounded time and fails on any
# finding (crash, sanitizer report, broken property, leak, timeout, memory).
#   tests/fuzz/run.sh [BUILD_DIR]
# FUZZ_TOTAL_SECONDS (default 540): wall-clock budget for all harnesses together;
# FUZZ_JOBS (default 2): harnesses run at once (at most 4 on a shared machine).
# Each harness gets TOTAL / ceil(COUNT / JOBS) seconds. Findings are kept in
# BUILD_DIR/fuzz-artifacts/<harness>/; the seed corpus in the source tree is
# never written, new inputs grow in BUILD_DIR/fuzz-corpus/<harness>/.
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build-fuzz}
build=$(cd "$build" && pwd)
total=${FUZZ_TOTAL_SECONDS:-540}
jobs=${FUZZ_JOBS:-2}
[ "$jobs" -gt 4 ] && jobs=4
harnesses=$(cd "$build/fuzz" && ls fuzz_* 2>/dev/null | sed 's/^fuzz_//')
count=$(echo "$harnesses" | wc -w)
if [ "$count" -eq 0 ]; then
    echo "no harnesses in $build/fuzz (build with: cmake --preset fuzz && cmake --build build-fuzz)" >&2
    exit 2
fi
batches=$(((count + jobs - 1) / jobs))
each=$((total / batches))
[ "$each" -lt 5 ] && each=5
logs=$build/fuzz-logs
rm -rf "$logs"
mkdir -p "$logs"
echo "fuzzing $count harnesses, $each s each, $jobs at a time"

run_one() {
    h=$1
    work=$build/fuzz-corpus/$h
    art=$build/fuzz-artifacts/$h
    tmp=$build/fuzz-tmp/$h
    mkdir -p "$work" "$art" "$tmp"
    # A harness may widen a limit, with the reason in its .options file.
    extra=$(grep -v '^#' "$here/$h.options" 2>/dev/null | tr '\n' ' ')
    TMPDIR=$tmp ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 UBSAN_OPTIONS=print_stacktrace=1 \
        "$build/fuzz/fuzz_$h" -max_total_time="$each" -timeout=20 -rss_limit_mb=2048 -malloc_limit_mb=1024 \
        -print_final_stats=1 -artifact_prefix="$art/" $extra "$work" "$here/corpus/$h" >"$logs/$h.log" 2>&1
    echo $? >"$logs/$h.rc"
}

# In batches of JOBS: each harness runs for the same time, so a batch ends together.
running=0
for h in $harnesses; do
    run_one "$h" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait
        running=0
    fi
done
wait

failed=0
sum=0
for h in $harnesses; do
    rc=$(cat "$logs/$h.rc" 2>/dev/null || echo 99)
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$h.log" | tail -n1)
    execs=${execs:-0}
    sum=$((sum + execs))
    if [ "$rc" -ne 0 ]; then
        failed=1
        echo "FAIL $h (exit $rc, $execs runs): see $logs/$h.log"
        grep -m3 -E 'ERROR|property broken|runtime error|Test unit written' "$logs/$h.log" | sed 's/^/    /'
    else
        echo "ok   $h: $execs runs"
    fi
done
echo "total: $sum runs"
exit $failed

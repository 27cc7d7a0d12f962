#!/bin/sh
# Runs the benchmarks given, one after another so that no two time at once,
# on the offscreen platform, then sums up: every line past its goal, and
# every benchmark that failed without saying why. Exits non-zero when there
# is one. Usage: run.sh <benchmark program>...
set -u
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
: >"$work/past"
: >"$work/failed"
for program in "$@"; do
    name=${program##*/}
    printf '\n==== %s\n' "$name"
    { "$program"; echo $? >"$work/status"; } | tee "$work/out"
    status=$(cat "$work/status")
    grep 'PAST THE GOAL' "$work/out" | sed "s|^|$name: |" >"$work/lines"
    cat "$work/lines" >>"$work/past"
    # A benchmark past a goal exits non-zero too; one that says nothing of
    # it broke.
    if [ "$status" -ne 0 ] && [ ! -s "$work/lines" ]; then
        echo "$name: failed, exit status $status" >>"$work/failed"
    fi
done
past=$(wc -l <"$work/past")
failed=$(wc -l <"$work/failed")
printf '\n==== Summary of %d benchmarks: ' "$#"
if [ "$past" -eq 0 ] && [ "$failed" -eq 0 ]; then
    echo "every line within its goal"
    exit 0
fi
echo "lines past the goal: $past, benchmarks failed: $failed"
cat "$work/past" "$work/failed"
exit 1

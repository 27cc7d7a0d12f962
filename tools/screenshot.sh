#!/bin/sh
# Starts a program under a virtual X server, waits for it to draw, and saves
# the whole screen as a PNG. Usage: screenshot.sh <program> <out.png> [seconds]
set -eu
program=$1
out=$2
wait=${3:-6}
export XDG_DATA_HOME="${XDG_DATA_HOME:-$(mktemp -d)}"
xvfb-run -a -s "-screen 0 1280x800x24" sh -c "
    \"$program\" &
    pid=\$!
    sleep $wait
    import -window root \"$out\"
    kill \$pid 2>/dev/null || true
"
echo "saved $out"

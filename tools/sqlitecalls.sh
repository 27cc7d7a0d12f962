#!/bin/sh
# Lists every call of SQLite in the objects of a layer other than data/:
# only data/ talks to SQLite, whether a file includes SQLite's header or
# declares the function itself. Exits 1 when there is one.
# Usage: sqlitecalls.sh <nm> <static library or object>...
set -eu
nm=$1
shift
# Read whole first, so that a failing nm fails the check.
undefined=$("$nm" -A -u "$@")
printf '%s\n' "$undefined" | awk '
$NF ~ /^sqlite3_/ {
    n = split($1, part, ":")
    object = part[n] != "" ? part[n] : part[n - 1]
    sub(/.*\//, "", object)
    print object " calls " $NF ": only data/ talks to SQLite"
    found = 1
}
END { exit found }'

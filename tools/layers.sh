#!/bin/sh
# Lists every include that reaches a folder its file's layer does not link,
# and every include of SQLite's header outside data/: only data/ talks to
# SQLite. The layer table, which the build writes from the layers' links,
# holds a line per folder: the folder, a colon, and the folders its files
# may include (calc < data < ui/common < the window folders, each with the
# windows it links, < app). Exits 1 when there is one.
# Usage: layers.sh <source root> <layer table>
set -eu
root=$1
table=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
cd "$root"

folders=$(sed -n 's/^\([^:#][^:]*\):.*/\1/p' "$table")
# shellcheck disable=SC2086
files=$(find $folders \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)
[ -n "$files" ] || exit 0

# shellcheck disable=SC2086
awk -v table="$table" '
BEGIN {
    while ((getline line < table) > 0) {
        if (line ~ /^#/ || line !~ /:/)
            continue
        split(line, part, ":")
        folder[part[1]] = 1
        n = split(part[2], used, " ")
        for (i = 1; i <= n; i++)
            uses[part[1], used[i]] = 1
    }
}
# The folder of the table a path lies in, the deepest that holds it.
function folderOf(path,    best, f) {
    best = ""
    for (f in folder)
        if (index(path, f "/") == 1 && length(f) > length(best))
            best = f
    return best
}
FNR == 1 { own = folderOf(FILENAME) }
/^[ \t]*#[ \t]*include[ \t]*</ {
    if ($0 ~ /<sqlite3[a-z]*\.h>/ && own != "data") {
        print FILENAME " includes sqlite3.h: only data/ talks to SQLite"
        found = 1
    }
    next
}
/^[ \t]*#[ \t]*include[ \t]*"/ {
    target = $0
    sub(/^[^"]*"/, "", target)
    sub(/".*/, "", target)
    into = folderOf(target)
    if (into != "" && !((own, into) in uses)) {
        print FILENAME " includes " target ": " own "/ does not link " into "/"
        found = 1
    }
}
END { exit found }
' $files

#!/bin/sh
# Lists every include that reaches a folder its file's layer does not link,
# whether it names the file in quotes or angle brackets, from the source root
# or from the file's own folder, and every include of SQLite's header outside
# data/: only data/ talks to SQLite. The layer table, which the build writes from the layers' links,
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
# A path with its "." and ".." steps taken.
function normal(path,    n, step, i, k, kept, result) {
    n = split(path, step, "/")
    k = 0
    for (i = 1; i <= n; i++) {
        if (step[i] == "" || step[i] == ".")
            continue
        if (step[i] == ".." && k > 0 && kept[k] != "..")
            k--
        else
            kept[++k] = step[i]
    }
    result = ""
    for (i = 1; i <= k; i++)
        result = result (i > 1 ? "/" : "") kept[i]
    return result
}
FNR == 1 {
    own = folderOf(FILENAME)
    dir = FILENAME
    sub(/\/[^\/]*$/, "", dir)
}
/^[ \t]*#[ \t]*include[ \t]*[<"]/ {
    quoted = $0 ~ /^[ \t]*#[ \t]*include[ \t]*"/
    target = $0
    sub(/^[^<"]*[<"]/, "", target)
    sub(/[>"].*/, "", target)
    name = target
    sub(/.*\//, "", name)
    if (name ~ /^sqlite3[a-z]*\.h$/ && own != "data") {
        print FILENAME " includes " name ": only data/ talks to SQLite"
        found = 1
        next
    }
    # A quoted include is looked for beside the file first: "../main/x.h",
    # or a bare name, is a path from the folder of the file.
    path = normal(target)
    if (quoted && (target ~ /^\.\.?\// || folderOf(path) == ""))
        path = normal(dir "/" target)
    into = folderOf(path)
    if (into != "" && !((own, into) in uses)) {
        print FILENAME " includes " path ": " own "/ does not link " into "/"
        found = 1
    }
}
END { exit found }
' $files

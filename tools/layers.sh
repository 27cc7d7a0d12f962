#!/bin/sh
# Lists every include that reaches up the layers: calc < data < ui/common <
# the window folders of ui < app. Exits 1 when there is one.
# Usage: layers.sh [source root]
set -eu
root=${1:-.}
cd "$root"

rank() {
    case "$1" in
    calc/*) echo 1 ;;
    data/*) echo 2 ;;
    ui/common/*) echo 3 ;;
    ui/*) echo 4 ;;
    app/*) echo 5 ;;
    *) echo 0 ;;
    esac
}

found=0
for file in $(find calc data ui app -name '*.h' -o -name '*.cpp' 2>/dev/null | sort); do
    own=$(rank "$file")
    for target in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file"); do
        if [ "$(rank "$target")" -gt "$own" ]; then
            echo "$file includes $target, a layer above it"
            found=1
        fi
    done
done
exit $found

#!/bin/sh
# Lists every include of a header of ui/main/ from a file of the program
# outside it: the windows reach the main window only through
# ui/common/MainWindowLink.h, and only app/ starts it. Exits 1 when there is one.
# Usage: mainincludes.sh [source root]
set -eu
root=${1:-.}
cd "$root"

found=0
for file in $(find calc data ui -name '*.h' -o -name '*.cpp' 2>/dev/null | sort); do
    case "$file" in
    ui/main/*) continue ;;
    esac
    for target in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]\([^">]*\)[">].*/\1/p' "$file"); do
        # A path from the file's own folder names the header it reaches.
        case "$target" in
        ./* | ../*) target=$(realpath -m --relative-to=. "$(dirname "$file")/$target") ;;
        esac
        case "$target" in
        ui/main/*)
            echo "$file includes $target, a header of the main window"
            found=1
            ;;
        esac
    done
done
exit $found

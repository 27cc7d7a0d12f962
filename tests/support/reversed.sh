#!/bin/sh
# Runs a Qt Test program's functions in reverse order.
# Usage: reversed.sh <test program>
set -eu
functions=$("$1" -functions | sed 's/()$//' | tac)
# shellcheck disable=SC2086
exec "$1" $functions

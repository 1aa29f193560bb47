#!/usr/bin/env bash
# Runs a test program under an X server of its own (Xvfb from $XVFB or the
# PATH), with DISPLAY set to it; the server goes when the program ends.
# Usage: with-xvfb.sh PROGRAM [ARGS...]
set -u
xvfb=${XVFB:-Xvfb}
fifo=$(mktemp -u "${TMPDIR:-/tmp}/tb-xvfb-XXXXXX")
mkfifo "$fifo"
exec 3<>"$fifo"
rm -f "$fifo"
"$xvfb" -displayfd 3 -screen 0 640x480x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null' EXIT
if ! read -r -t 20 number <&3; then
    echo "with-xvfb.sh: Xvfb did not start" >&2
    exit 1
fi
DISPLAY=":$number" "$@"

#!/usr/bin/env bash
# tindlebrook --host-jvm: the host calls of a headless run reach the desktop
# host app in a JVM, and the run is otherwise the run without the flag.
set -u
bin="$1"
fails=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL $*"; fails=$((fails + 1)); }

# Main menu, level selection, back to the main menu, level selection again.
printf 'wait 0.6\ntap 468 274\nwait 0.5\nback\nframe 2\ntap 468 274\nwait 0.5\n' >"$tmp/visits.script"

"$bin" --headless --seed 7 --host-jvm --script "$tmp/visits.script" >"$tmp/jvm.out" 2>"$tmp/jvm.err"
[[ $? == 0 ]] || { fail "run with --host-jvm:"; cat "$tmp/jvm.err"; }
"$bin" --headless --seed 7 --script "$tmp/visits.script" >"$tmp/plain.out" 2>"$tmp/plain.err"
[[ $? == 0 ]] || fail "run without --host-jvm"

# The Java side saw the trace's host calls, in the trace's order.
traced=$(sed -n 's/^[0-9.]* host //p' "$tmp/jvm.out" | tr '\n' ' ')
seen=$(sed -n 's/^AppActivity: //p' "$tmp/jvm.err" | tr '\n' ' ')
wanted="cacheInterstitial showInterstitial cacheInterstitial showInterstitial "
[[ "$traced" == "$wanted" ]] || fail "traced host calls '$traced', wanted '$wanted'"
[[ "$seen" == "$traced" ]] || fail "the host app saw '$seen', the trace has '$traced'"

cmp -s "$tmp/jvm.out" "$tmp/plain.out" || { fail "the trace differs with --host-jvm:"; diff "$tmp/plain.out" "$tmp/jvm.out"; }
[[ -s "$tmp/plain.err" ]] && { fail "stderr without --host-jvm:"; cat "$tmp/plain.err"; }

# The game itself does not load a JVM: only --host-jvm opens one.
if readelf -d "$bin" | grep -q 'NEEDED.*libjvm'; then
  fail "tindlebrook needs libjvm at start-up"
fi

[[ $fails == 0 ]] && echo "all --host-jvm checks passed"
exit $((fails > 0))

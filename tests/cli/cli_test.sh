#!/usr/bin/env bash
# The tindlebrook command as a user runs it: flags, scripts, exit codes, output.
set -u
bin="$1"
fails=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

check() {  # check NAME EXPECTED-CODE ACTUAL-CODE
  if [[ "$2" != "$3" ]]; then
    echo "FAIL $1: exit code $3, wanted $2"; fails=$((fails + 1))
  fi
}
contains() {  # contains NAME FILE TEXT
  if ! grep -qF -- "$3" "$2"; then
    echo "FAIL $1: no '$3' in:"; sed 's/^/  /' "$2"; fails=$((fails + 1))
  fi
}

# A script from standard input: the trace, a dump and a state block on stdout only.
printf 'wait 0.6\ntap 468 274\nwait 0.5\ndump\nstate\nback\nframe 2\nback\nframe 1\nwait 5\n' |
  "$bin" --headless --seed 7 --script - >"$tmp/out" 2>"$tmp/err"
check stdin 0 $?
contains stdin "$tmp/out" "0.500 sound MainScreentitle.mp3"
contains stdin "$tmp/out" "0.617 scene LevelScreen"
contains stdin "$tmp/out" 'levelButton1 Sprite "lvl_1.png" pos=166,510'
contains stdin "$tmp/out" "screen=LevelScreen"
contains stdin "$tmp/out" "Iphone4_Check=0"
contains stdin "$tmp/out" " end"
[[ -s "$tmp/err" ]] && { echo "FAIL stdin: stderr not empty:"; cat "$tmp/err"; fails=$((fails + 1)); }
# After the end nothing more runs.
last=$(tail -n 1 "$tmp/out")
[[ "$last" == *" end" ]] || { echo "FAIL stdin: last line '$last'"; fails=$((fails + 1)); }

# The phone classes from --size.
printf 'state\n' | "$bin" --headless --size 960x640 --seed 1 --script - >"$tmp/out" 2>/dev/null
check size 0 $?
contains size "$tmp/out" "Iphone4_Check=1"
contains size "$tmp/out" "scaleW=0.469"

# The same seed gives the same run; no seed prints the one drawn.
printf 'wait 1\n' | "$bin" --headless --script - >/dev/null 2>"$tmp/err"
contains seed "$tmp/err" "tindlebrook: seed "

# Script errors name the line and stop the run before it starts.
printf 'wait 1\n\nhop 3\n' >"$tmp/bad.script"
"$bin" --headless --seed 1 --script "$tmp/bad.script" >"$tmp/out" 2>"$tmp/err"
check bad-command 1 $?
contains bad-command "$tmp/err" "line 3: unknown command 'hop'"
[[ -s "$tmp/out" ]] && { echo "FAIL bad-command: ran anyway"; fails=$((fails + 1)); }
printf 'tap 1 x\n' | "$bin" --headless --seed 1 --script - >/dev/null 2>"$tmp/err"
check bad-number 1 $?
contains bad-number "$tmp/err" "line 1: bad point"
"$bin" --headless --script "$tmp/none.script" >/dev/null 2>"$tmp/err"
check missing-file 1 $?
contains missing-file "$tmp/err" "cannot read script"

# Command-line errors.
for args in "--size 12" "--size 0x5" "--seed x" "--frobnicate" "--headless" "--script a" "--renderer opengl" \
  "--renderer" "--headless --script a --renderer software"; do
  # shellcheck disable=SC2086
  "$bin" $args >/dev/null 2>"$tmp/err"
  check "args '$args'" 2 $?
  contains "args '$args'" "$tmp/err" "usage: tindlebrook"
done

# quit ends the run at once.
printf 'quit\nwait 5\n' | "$bin" --headless --seed 1 --script - >"$tmp/out" 2>&1
check quit 0 $?
contains quit "$tmp/out" "0.000 scene MainScreen"
grep -q "MainScreentitle" "$tmp/out" && { echo "FAIL quit: ran on"; fails=$((fails + 1)); }

# No display at all: one clear line and exit code 2, not an invisible game.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$tmp" \
  timeout 20 "$bin" --seed 1 >"$tmp/out" 2>"$tmp/err"
check no-display 2 $?
contains no-display "$tmp/err" "no display available"
contains no-display "$tmp/err" "--headless"

if [[ $fails -gt 0 ]]; then
  echo "$fails check(s) failed"; exit 1
fi
echo "all command-line checks passed"

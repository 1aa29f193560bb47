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

# The same seed gives the same run; no seed prints the one drawn, and that
# seed gives the same run again. Level 2 draws its rounds from the seed.
printf 'wait 0.6\ntap 468 274\nwait 0.5\ntap 506 510\nwait 0.5\nstate\n' >"$tmp/level2.script"
"$bin" --headless --seed 5 --script "$tmp/level2.script" >"$tmp/seed5a" 2>/dev/null
"$bin" --headless --seed 5 --script "$tmp/level2.script" >"$tmp/seed5b" 2>/dev/null
"$bin" --headless --seed 6 --script "$tmp/level2.script" >"$tmp/seed6" 2>/dev/null
contains seed "$tmp/seed5a" "screen=SecodLevel"
cmp -s "$tmp/seed5a" "$tmp/seed5b" || { echo "FAIL seed: two runs with seed 5 differ"; fails=$((fails + 1)); }
cmp -s "$tmp/seed5a" "$tmp/seed6" && { echo "FAIL seed: seeds 5 and 6 give the same rounds"; fails=$((fails + 1)); }
"$bin" --headless --script "$tmp/level2.script" >"$tmp/drawn" 2>"$tmp/err"
contains seed "$tmp/err" "tindlebrook: seed "
drawn=$(sed -n 's/^tindlebrook: seed \([0-9]*\).*/\1/p' "$tmp/err")
"$bin" --headless --seed "$drawn" --script "$tmp/level2.script" >"$tmp/again" 2>/dev/null
cmp -s "$tmp/drawn" "$tmp/again" || { echo "FAIL seed: the printed seed $drawn does not repeat the run"; fails=$((fails + 1)); }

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

# The settings flags: with sound off nothing is played; a script run never
# reads or writes the user's settings file.
mkdir -p "$tmp/cfg/tindlebrook"
printf 'sound=off\n' >"$tmp/cfg/tindlebrook/settings.ini"
printf 'wait 0.6\ntap 468 274\nwait 0.5\n' |
  XDG_CONFIG_HOME="$tmp/cfg" "$bin" --headless --seed 7 --script - >"$tmp/out" 2>"$tmp/err"
check settings-file-ignored 0 $?
contains settings-file-ignored "$tmp/out" "0.500 sound MainScreentitle.mp3"
printf 'wait 0.6\ntap 468 274\nwait 0.5\n' |
  XDG_CONFIG_HOME="$tmp/cfg" "$bin" --headless --seed 7 --sound off --script - >"$tmp/out" 2>"$tmp/err"
check sound-off 0 $?
contains sound-off "$tmp/out" "0.617 scene LevelScreen"
grep -q " sound " "$tmp/out" && { echo "FAIL sound-off: a sound played"; fails=$((fails + 1)); }
[[ "$(cat "$tmp/cfg/tindlebrook/settings.ini")" == "sound=off" ]] || { echo "FAIL settings file changed"; fails=$((fails + 1)); }

# Keyboard play through the runner's key codes gives the trace of the same
# play by touch: Tab three times to A's dot, Enter, Tab to the apple's dot, Enter.
open_level1='wait 0.6\ntap 468 274\nwait 0.5\ntap 166 510\nwait 0.5\n'
printf "${open_level1}key 8\nframe 1\nkey 8\nframe 1\nkey 8\nframe 1\nkey 9\nframe 1\nkey 8\nframe 1\nkey 9\nframe 2\nwait 0.5\nstate\n" |
  "$bin" --headless --seed 7 --script - >"$tmp/keys" 2>"$tmp/err"
check keyboard 0 $?
printf "${open_level1}frame 3\ndown 277 499\nframe 1\nframe 1\nmove 408 498\nframe 1\nup 408 498\nframe 1\nwait 0.5\nstate\n" |
  "$bin" --headless --seed 7 --script - >"$tmp/touch" 2>"$tmp/err"
check touch 0 $?
contains keyboard "$tmp/keys" "sound level1_1.mp3"
contains keyboard "$tmp/keys" "dotB1.opacity=254"
cmp -s "$tmp/keys" "$tmp/touch" || { echo "FAIL keyboard: not the touch trace:"; diff "$tmp/keys" "$tmp/touch"; fails=$((fails + 1)); }

# Command-line errors.
for args in "--size 12" "--size 0x5" "--seed x" "--frobnicate" "--headless" "--script a" "--sound loud" \
  "--renderer opengl" "--renderer" "--headless --script a --renderer software"; do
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

# A back key and an option tap in one frame (level 2) must not leave the game
# deaf: the second back key returns to the main menu.
printf 'wait 0.6\ntap 468 274\nwait 1\ntap 506 510\nwait 1.5\nback\ntap 833 440\nwait 3\nback\nwait 1\nstate\n' |
  "$bin" --headless --seed 1 --script - >"$tmp/out" 2>"$tmp/err"
check deaf 0 $?
contains deaf "$tmp/out" "screen=MainScreen"

# A shot that cannot be written fails with the file and the reason, and leaves nothing behind.
mkdir -p "$tmp/shots"
: >"$tmp/not-a-folder"
for target in /dev/full "$tmp/no-such-folder/a.png" "$tmp/not-a-folder/a.png" "$tmp/shots"; do
  printf 'wait 0.1\nshot %s\n' "$target" | "$bin" --headless --seed 1 --script - >/dev/null 2>"$tmp/err"
  check "shot '$target'" 1 $?
  contains "shot '$target'" "$tmp/err" "line 2: cannot write $target: "
done
contains shot-folder "$tmp/err" "Is a directory"
if [[ $(id -u) != 0 ]]; then  # root writes into read-only folders
  mkdir -p "$tmp/locked" && chmod 555 "$tmp/locked"
  printf 'shot %s\n' "$tmp/locked/a.png" | "$bin" --headless --seed 1 --script - >/dev/null 2>"$tmp/err"
  check shot-locked 1 $?
  contains shot-locked "$tmp/err" "Permission denied"
fi
[[ -z "$(ls -A "$tmp/shots")" ]] || { echo "FAIL shot: left files behind"; ls "$tmp/shots"; fails=$((fails + 1)); }
# A file name with spaces is the rest of the line; an existing file is replaced whole.
printf 'old' >"$tmp/shots/a b.png"
printf 'wait 0.1\nshot %s\n' "$tmp/shots/a b.png" | "$bin" --headless --seed 1 --script - >/dev/null 2>"$tmp/err"
check shot-spaces 0 $?
[[ "$(head -c 4 "$tmp/shots/a b.png" | od -An -c | tr -d ' ')" == *PNG* ]] ||
  { echo "FAIL shot-spaces: not a PNG"; fails=$((fails + 1)); }
[[ $(ls -A "$tmp/shots" | wc -l) == 1 ]] || { echo "FAIL shot-spaces: stray files"; ls -A "$tmp/shots"; fails=$((fails + 1)); }

# A folder as the script is an error.
"$bin" --headless --script "$tmp/shots" >/dev/null 2>"$tmp/err"
check script-folder 1 $?
contains script-folder "$tmp/err" "cannot read script $tmp/shots: it is a folder"

# Waits and frame counts have a limit; the error names the line.
for cmd in "wait 3600.5" "wait 1e9" "wait 1.6e14" "frame 216001" "frame 9223372036854775807"; do
  printf 'wait 0.1\n%s\n' "$cmd" | timeout 20 "$bin" --headless --seed 1 --script - >/dev/null 2>"$tmp/err"
  check "'$cmd'" 1 $?
  contains "'$cmd'" "$tmp/err" "line 2: '${cmd%% *}' takes at most"
done
# In the background no frame runs: a long wait there passes at once, with nothing drawn.
printf 'background\nwait 3600\nframe 216000\nforeground\nwait 0.5\nstate\n' |
  timeout 20 "$bin" --headless --seed 1 --script - >"$tmp/out" 2>"$tmp/err"
check background 0 $?
contains background "$tmp/out" "0.500 sound MainScreentitle.mp3"

# Surface sizes have a ceiling.
"$bin" --headless --size 4097x768 --script - </dev/null >/dev/null 2>"$tmp/err"
check size-cap 2 $?
contains size-cap "$tmp/err" "--size is at most 4096x4096 pixels, got 4097x768"
printf "state\n" | "$bin" --headless --size 4096x4096 --seed 1 --script - >/dev/null 2>/dev/null
check size-max 0 $?

# A broken asset (missing, half, random bytes, another kind of file) of each
# kind: a visit of every screen, with shots, exits 0 with one warning naming it.
assets_dir="$(dirname "$0")/../../assets"
visit='wait 0.6\nshot %s/s1.png\ntap 468 274\nwait 1\nshot %s/s2.png\n'
for at in "166 510" "506 510" "824 510" "326 170" "706 170"; do
  visit+="tap $at\\nwait 1\\ntap 512 30\\nwait 2.5\\nshot %s/s3.png\\nback\\nwait 1\\n"
done
for spec in "menu.png click.mp3" "main_bg_ipad.png arial.ttf" "arial.ttf menu.png" "click.mp3 arial.ttf"; do
  read -r file other <<<"$spec"
  for fault in missing half random other; do
    rm -rf "$tmp/assets" && mkdir "$tmp/assets"
    for f in "$assets_dir"/*; do ln -s "$(realpath "$f")" "$tmp/assets/"; done
    rm "$tmp/assets/$file"
    size=$(stat -c %s "$assets_dir/$file")
    case $fault in
      half) head -c $((size / 2)) "$assets_dir/$file" >"$tmp/assets/$file" ;;
      random) head -c "$size" /dev/urandom >"$tmp/assets/$file" ;;
      other) cp "$assets_dir/$other" "$tmp/assets/$file" ;;
    esac
    # shellcheck disable=SC2059
    printf "$visit" $(for _ in 1 2 3 4 5 6 7; do echo "$tmp"; done) |
      "$bin" --headless --seed 3 --assets "$tmp/assets" --script - >/dev/null 2>"$tmp/err"
    check "broken $file ($fault)" 0 $?
    if [[ $(wc -l <"$tmp/err") != 1 ]] || ! grep -qF "\"$file\"" "$tmp/err"; then
      echo "FAIL broken $file ($fault): wanted one warning naming it, got:"; sed 's/^/  /' "$tmp/err"
      fails=$((fails + 1))
    fi
  done
done

# The learning record: a headless run keeps none unless given --record, and
# its trace is the same either way; --progress-report writes the record as CSV.
mkdir -p "$tmp/data"
printf 'wait 0.6\ntap 468 274\nwait 0.5\n' >"$tmp/visit.script"
XDG_DATA_HOME="$tmp/data" "$bin" --headless --seed 7 --script "$tmp/visit.script" >"$tmp/plain" 2>"$tmp/err"
check record-none 0 $?
[[ -e "$tmp/data/tindlebrook" ]] && { echo "FAIL record-none: a headless run made the user's record"; fails=$((fails + 1)); }
XDG_DATA_HOME="$tmp/data" "$bin" --headless --seed 7 --record "$tmp/rec-run" --script "$tmp/visit.script" \
  >"$tmp/recorded" 2>"$tmp/err"
check record-flag 0 $?
cmp -s "$tmp/plain" "$tmp/recorded" || { echo "FAIL record-flag: the trace differs with --record"; fails=$((fails + 1)); }
[[ -s "$tmp/err" ]] && { echo "FAIL record-flag: stderr not empty:"; cat "$tmp/err"; fails=$((fails + 1)); }

# Level 1 played with --record: A joined to its picture, then B to the same
# picture; the trace is the one without --record, and the report has both.
printf 'wait 0.6\ntap 468 274\nwait 0.6\ntap 166 510\nwait 0.8\n' >"$tmp/lines.script"
for from in "277 499" "277 306"; do
  printf 'down %s\nframe 1\nmove 340 450\nframe 1\nmove 408 498\nframe 1\nup 408 498\nwait 0.5\n' "$from" \
    >>"$tmp/lines.script"
done
"$bin" --headless --seed 7 --script "$tmp/lines.script" >"$tmp/lines-plain" 2>"$tmp/err"
check record-lines-plain 0 $?
"$bin" --headless --seed 7 --record "$tmp/rec-lines" --script "$tmp/lines.script" >"$tmp/lines-recorded" 2>"$tmp/err"
check record-lines 0 $?
cmp -s "$tmp/lines-plain" "$tmp/lines-recorded" || { echo "FAIL record-lines: the trace differs with --record"; fails=$((fails + 1)); }
"$bin" --record "$tmp/rec-lines" --progress-report "$tmp/lines.csv" 2>"$tmp/err"
check record-lines-report 0 $?
contains record-lines-report "$tmp/lines.csv" "letter to picture (level 1),a,practising,1,1,"
contains record-lines-report "$tmp/lines.csv" "letter to picture (level 1),b,practising,1,0,"
contains record-lines-report "$tmp/lines.csv" "letter to picture (level 1),c,not met yet,0,0,"

# A record as two games left it: a summary folded to generation 1, a journal
# a fold set aside before it finished, and the journal after it (one line cut short).
rec="$tmp/data/tindlebrook"
mkdir -p "$rec"
printf 'tindlebrook-summary 1\nfolded 1\nletter first-letter c 2 2 2025-03-01 11\nday 2025-03-01 30.0 2 2\n' \
  >"$rec/summary"
printf 'tindlebrook-journal 1 2\nanswer 2025-03-02 4.0 3 c c right first 4.0\n' >"$rec/journal.folding"
printf 'tindlebrook-journal 1 3\nanswer 2025-03-03 4.0 5 10 a wrong first 4.0\nanswer 2025-03-03 2.0 5 10 h right again 2.0\nanswer 2025-03-04 1.0 2 c' \
  >"$rec/journal"
XDG_DATA_HOME="$tmp/data" "$bin" --progress-report "$tmp/progress.csv" >"$tmp/out" 2>"$tmp/err"
check progress-report 0 $?
contains progress-report "$tmp/err" "$rec/journal, line 4: cut short"
[[ $(wc -l <"$tmp/err") == 1 ]] || { echo "FAIL progress-report: wanted one warning:"; cat "$tmp/err"; fails=$((fails + 1)); }
contains progress-report "$tmp/progress.csv" $'skill,letter,state,meetings,first try right,last seen\r'
contains progress-report "$tmp/progress.csv" $'"the letter a word begins with (levels 2, 3)",c,known,3,3,2025-03-02\r'
contains progress-report "$tmp/progress.csv" $'beginning sound (level 5),h,practising,1,0,2025-03-03\r'
contains progress-report "$tmp/progress.csv" $'letter to picture (level 1),q,not met yet,0,0,\r'
[[ $(wc -l <"$tmp/progress.csv") -gt 60 ]] || { echo "FAIL progress-report: too few rows"; fails=$((fails + 1)); }
"$bin" --record "$rec" --progress-report "$tmp/again.csv" 2>/dev/null
cmp -s "$tmp/progress.csv" "$tmp/again.csv" || { echo "FAIL progress-report: --record DIR reads another record"; fails=$((fails + 1)); }
[[ -e "$rec/journal.folding" ]] || { echo "FAIL progress-report: the report changed the record"; fails=$((fails + 1)); }
for target in "$tmp/no-such-folder/p.csv" "$tmp"; do
  "$bin" --record "$rec" --progress-report "$target" >/dev/null 2>"$tmp/err"
  check "progress-report to $target" 1 $?
  contains "progress-report to $target" "$tmp/err" "cannot write the progress report"
  contains "progress-report to $target" "$tmp/err" "$target"
done
"$bin" --headless --script "$tmp/visit.script" --progress-report "$tmp/p.csv" >/dev/null 2>"$tmp/err"
check progress-report-headless 2 $?
contains progress-report-headless "$tmp/err" "--progress-report writes the table and exits"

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

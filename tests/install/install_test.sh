#!/usr/bin/env bash
# The game installed as a user installs it: into a temporary prefix, which is
# then moved, run headless with no asset override; the desktop entry, the
# metainfo and the icons where desktops look for them, and both validators.
#
#   install_test.sh CMAKE BUILD_DIR BUILT_GAME SOURCE_DIR APP_ID VERSION
set -u
cmake=$1
build=$2
built_game=$3
source=$4
app_id=$5
version=$6
fails=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "FAIL $*"; fails=$((fails + 1))
}

if ! "$cmake" --install "$build" --prefix "$tmp/prefix" >"$tmp/install.log" 2>&1; then
  cat "$tmp/install.log"; echo "FAIL cmake --install"; exit 1
fi
# The prefix moves as a whole: nothing may point back to where it was installed.
mv "$tmp/prefix" "$tmp/moved"
prefix=$tmp/moved
share=$prefix/share

for f in bin/tindlebrook share/tindlebrook/manifest.tsv share/applications/$app_id.desktop \
         share/metainfo/$app_id.metainfo.xml share/doc/tindlebrook/CREDITS.md; do
  [[ -f $prefix/$f ]] || fail "not installed: $f"
done
[[ -x $prefix/bin/tindlebrook ]] || fail "bin/tindlebrook is not executable"
[[ -n $(ls "$share/doc/tindlebrook/licences" 2>/dev/null) ]] || fail "no licence texts in share/doc/tindlebrook/licences"
# Every file of the source tree's asset folder is installed, byte for byte
# (beside them only the desktop host app, where the build has one).
(cd "$source/assets" && find . -type f | sort) >"$tmp/want"
(cd "$share/tindlebrook" && find . -type f ! -name tindlebrook-host.jar | sort) >"$tmp/got"
diff -u "$tmp/want" "$tmp/got" >"$tmp/diff" || { fail "installed assets differ from assets/:"; cat "$tmp/diff"; }
cmp -s "$source/assets/main_bg_ipad.png" "$share/tindlebrook/main_bg_ipad.png" || fail "main_bg_ipad.png changed on install"

# One icon per size the asset generator draws, each the size its folder says.
png_size() {  # the width and height in a PNG's header
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}
icons=0
for src in "$source"/assets/tindlebrook_icon_*.png; do
  size=${src##*_}; size=${size%.png}
  icon=$share/icons/hicolor/${size}x${size}/apps/$app_id.png
  icons=$((icons + 1))
  if [[ ! -f $icon ]]; then fail "no ${size}x${size} icon"; continue; fi
  got=$(png_size "$icon")
  [[ $got == "${size}x${size}" ]] || fail "the ${size}x${size} icon is $got"
done
for size in 16 32 48 64 128 256; do
  [[ -f $share/icons/hicolor/${size}x${size}/apps/$app_id.png ]] || fail "no ${size}x${size} icon, which desktops expect"
done

# The menu entry names the installed program and the installed icon.
desktop=$share/applications/$app_id.desktop
grep -qx 'Exec=tindlebrook' "$desktop" || fail "the desktop entry does not start tindlebrook"
grep -qx "Icon=$app_id" "$desktop" || fail "the desktop entry does not use the installed icon"
grep -qx 'Categories=Education;Game;KidsGame;' "$desktop" || fail "the desktop entry's categories"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$share/metainfo/$app_id.metainfo.xml" ||
  fail "the metainfo does not name the desktop entry"
grep -q '@[A-Z_]*@' "$share/metainfo/$app_id.metainfo.xml" && fail "the metainfo has an unfilled @NAME@"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" >"$tmp/validate" 2>&1 || { fail "desktop-file-validate:"; cat "$tmp/validate"; }
  grep -E '^[^:]+: (error|warning):' "$tmp/validate" && fail "desktop-file-validate warns"
else
  fail "desktop-file-validate is not installed (tools/install-deps --test installs it)"
fi
if command -v appstreamcli >/dev/null; then
  # Offline, and with the network as a software centre has it (an address it
  # cannot reach fails there).
  for net in --no-net ""; do
    appstreamcli validate $net "$share/metainfo/$app_id.metainfo.xml" >"$tmp/validate" 2>&1 ||
      { fail "appstreamcli validate $net:"; cat "$tmp/validate"; }
  done
  grep -q '<project_license>' "$share/metainfo/$app_id.metainfo.xml" || fail "the metainfo names no licence"
  grep -q '<control>keyboard</control>' "$share/metainfo/$app_id.metainfo.xml" ||
    fail "the metainfo does not say the game plays by keyboard"
else
  fail "appstreamcli is not installed (tools/install-deps --test installs it)"
fi

# The installed game, from a folder with no assets in it and no TB_ASSETS,
# plays the demo exactly as the build tree's game does with the source assets.
script=$source/docs/demo.script
run_installed() {  # run_installed OUT ERR [ARGS...]
  local out=$1 err=$2; shift 2
  (cd "$tmp" && env -u TB_ASSETS "$prefix/bin/tindlebrook" --headless --seed 7 --script "$script" "$@" >"$out" 2>"$err")
}
env -u TB_ASSETS "$built_game" --headless --seed 7 --script "$script" --assets "$source/assets" \
  >"$tmp/want.trace" 2>/dev/null || fail "the build tree's game failed on the demo"
run_installed "$tmp/got.trace" "$tmp/got.err" || fail "the installed game failed on the demo"
diff -u "$tmp/want.trace" "$tmp/got.trace" >"$tmp/diff" || { fail "the installed game's trace differs:"; cat "$tmp/diff"; }
[[ -s $tmp/got.err ]] && { fail "the installed game warned:"; cat "$tmp/got.err"; }
grep -q 'scene LevelScreen' "$tmp/got.trace" || fail "the demo did not reach the level selection"

# It reads the installed folder, not the source tree it was built from: a
# picture taken out of the installed folder is missed by name...
rm "$share/tindlebrook/main_bg_ipad.png"
run_installed "$tmp/out" "$tmp/err"
grep -q 'main_bg_ipad.png' "$tmp/err" || fail "the installed game did not read its own folder"
# ...while --assets and TB_ASSETS still choose another folder.
run_installed "$tmp/out" "$tmp/err" --assets "$source/assets"
[[ -s $tmp/err ]] && { fail "--assets did not override:"; cat "$tmp/err"; }
(cd "$tmp" && TB_ASSETS=$source/assets "$prefix/bin/tindlebrook" --headless --seed 7 --script "$script" \
  >"$tmp/out" 2>"$tmp/err")
[[ -s $tmp/err ]] && { fail "TB_ASSETS did not override:"; cat "$tmp/err"; }

"$prefix/bin/tindlebrook" --version >"$tmp/out" 2>&1 || fail "--version failed"
grep -qxF "tindlebrook $version" "$tmp/out" || { fail "--version printed:"; cat "$tmp/out"; }

if [[ $fails -gt 0 ]]; then
  echo "$fails failures"; exit 1
fi
echo "installed into a temporary prefix, moved it, ran it: all good ($icons icon sizes)"

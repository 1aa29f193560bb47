#!/usr/bin/env bash
# The Debian package as make package builds it: its name, version and
# dependencies, the files it installs under /usr, and the game unpacked from it
# running headless with no asset override.
#
#   package_test.sh CPACK CPACK_CONFIG SOURCE_DIR APP_ID VERSION
set -u
cpack=$1
config=$2
source=$3
app_id=$4
version=$5
fails=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
  echo "FAIL $*"; fails=$((fails + 1))
}

if ! "$cpack" -G DEB --config "$config" -B "$tmp/out" >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log"; echo "FAIL cpack"; exit 1
fi
debs=("$tmp"/out/tindlebrook_*.deb)
if [[ ${#debs[@]} -ne 1 || ! -f ${debs[0]} ]]; then
  ls -la "$tmp/out"; echo "FAIL no single tindlebrook_*.deb"; exit 1
fi
deb=${debs[0]}
[[ $(basename "$deb") == "tindlebrook_${version}_$(dpkg --print-architecture).deb" ]] ||
  fail "package file named $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == tindlebrook ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version)"
[[ $(field Section) == education ]] || fail "Section: $(field Section)"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer: $(field Maintainer)"
[[ $(field Suggests) == *java-runtime-headless* ]] || fail "Suggests no Java runtime: $(field Suggests)"
# Each SDL2 runtime library the program links, and nothing from the -dev side.
depends=$(field Depends)
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0; do
  [[ ", $depends," == *", $lib,"* || ", $depends," == *", $lib ("* ]] || fail "Depends lacks $lib: $depends"
done
[[ $depends == *-dev* ]] && fail "Depends names a development package: $depends"

dpkg-deb -c "$deb" | sed -E 's/^([^ ]+ +){5}//' >"$tmp/files"
for f in ./usr/bin/tindlebrook ./usr/share/tindlebrook/manifest.tsv ./usr/share/applications/$app_id.desktop \
         ./usr/share/metainfo/$app_id.metainfo.xml ./usr/share/icons/hicolor/48x48/apps/$app_id.png \
         ./usr/share/doc/tindlebrook/CREDITS.md ./usr/share/doc/tindlebrook/copyright \
         ./usr/share/doc/tindlebrook/changelog.gz ./usr/share/man/man6/tindlebrook.6.gz \
         ./usr/share/tindlebrook/tindlebrook-host.jar; do
  grep -qxF "$f" "$tmp/files" || fail "the package lacks $f"
done
grep -v '^\./usr/' "$tmp/files" | grep -vx '\./' && fail "the package installs outside /usr"

# Unpacked anywhere, the game finds its assets under its own usr/share.
dpkg-deb -x "$deb" "$tmp/root"
(cd "$tmp" && env -u TB_ASSETS "$tmp/root/usr/bin/tindlebrook" --headless --seed 7 \
  --script "$source/docs/demo.script" >"$tmp/trace" 2>"$tmp/err") || fail "the packaged game failed on the demo"
[[ -s $tmp/err ]] && { fail "the packaged game warned:"; cat "$tmp/err"; }
grep -q 'scene LevelScreen' "$tmp/trace" || fail "the packaged game did not reach the level selection"

# Debian's own checks of a package, at their default level: no error, no warning.
if command -v lintian >/dev/null; then
  lintian --fail-on error,warning "$deb" >"$tmp/lintian" 2>&1 || { fail "lintian:"; cat "$tmp/lintian"; }
else
  fail "lintian is not installed (tools/install-deps --test installs it)"
fi
zcat "$tmp/root/usr/share/man/man6/tindlebrook.6.gz" | grep -q -- '\\-\\-tap\\-to\\-join' ||
  fail "the manual page does not list the settings flags"

# Moved anywhere, the unpacked game starts the host app it installed in a Java VM.
if command -v java >/dev/null; then
  mv "$tmp/root/usr" "$tmp/root/moved"
  # A sanitizer build leaves the JVM its own signals; what the JVM keeps to the
  # end is not the game's leak (the JNI tests check those).
  (cd "$tmp" && env -u TB_ASSETS ASAN_OPTIONS=handle_segv=0:intercept_tls_get_addr=0:detect_leaks=0 \
    "$tmp/root/moved/bin/tindlebrook" --headless --host-jvm --seed 7 \
    --script "$source/docs/demo.script" >"$tmp/jvm.trace" 2>"$tmp/jvm.err") || fail "--host-jvm failed"
  grep -q '^0.000 host cacheInterstitial$' "$tmp/jvm.trace" || { fail "--host-jvm made no host call:"; cat "$tmp/jvm.err"; }
  grep -q 'missing' "$tmp/jvm.trace" && fail "--host-jvm: host methods missing: $(grep missing "$tmp/jvm.trace")"
fi

if [[ $fails -gt 0 ]]; then
  echo "$fails failures"; exit 1
fi
echo "$(basename "$deb"): Depends: $depends"

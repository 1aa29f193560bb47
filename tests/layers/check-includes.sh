#!/usr/bin/env bash
# Every game folder includes only itself and the folders below it.
set -euo pipefail
root="$1"
fails=0

allowed() {
    case "$1" in
        record) echo "record engine" ;;
        framework) echo "framework record engine" ;;
        menus | level1 | quiz) echo "$1 framework record engine" ;;
        wordquiz) echo "wordquiz quiz framework record engine" ;;
        app) echo "app menus level1 quiz wordquiz framework record engine" ;;
    esac
}

for dir in record framework menus level1 quiz wordquiz app; do
    ok=" $(allowed "$dir") "
    while IFS= read -r line; do
        file="${line%%:*}"
        target="$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$line")"
        if [[ "$ok" != *" $target "* ]]; then
            echo "FAIL ${file#"$root"/} includes $target/, which is not below $dir/"
            fails=$((fails + 1))
        fi
    done < <(grep -HE '^#include "[^/"]+/' "$root/$dir"/*.h "$root/$dir"/*.cpp || true)
done

if ((fails > 0)); then
    exit 1
fi
echo "every include points down"

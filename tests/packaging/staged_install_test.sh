#!/usr/bin/env bash
# Installs the build into a staging folder under /usr, as the package does, and runs the staged
# program from outside the source tree: it must find the staged resources beside itself.
#   staged_install_test.sh BUILD_DIR VERSION APP_ID "ICON_SIZES"
set -euo pipefail
build="$1" version="$2" app_id="$3" icon_sizes="$4"

stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
prefix="$stage/usr"

fail() {
  echo "staged install: $*" >&2
  exit 1
}

expected=(
  bin/tessera
  share/tessera/settings/GameManager.json share/tessera/settings/Library.json
  share/tessera/Sounds/music.wav share/tessera/Textures/region_highlight.png
  share/tessera/Credits.txt share/tessera/screenshots/library.png
  share/doc/tessera/copyright share/doc/tessera/CREDITS share/doc/tessera/ATTRIBUTION.md
  "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml"
  share/man/man6/tessera.6.gz "share/icons/hicolor/scalable/apps/$app_id.svg"
)
for size in $icon_sizes; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
for file in "${expected[@]}"; do
  [ -s "$prefix/$file" ] || fail "$file is missing"
done
ls "$prefix/share/tessera/Pictures/"*_bytes.bytes >/dev/null 2>&1 || fail "no pictures installed"
[ "$(ls "$prefix/bin")" = tessera ] || fail "bin/ holds more than the game: $(ls "$prefix/bin")"
gzip -t "$prefix/share/man/man6/tessera.6.gz" || fail "the man page is not gzip'd"
# The metadata as installed: its launcher and icon where the AppStream data says they are.
appstreamcli validate-tree --no-net "$stage" >"$stage/validate.log" ||
  fail "appstreamcli validate-tree: $(cat "$stage/validate.log")"

cd "$stage"
[ "$("$prefix/bin/tessera" --version)" = "tessera $version" ] || fail "--version is not $version"
"$prefix/bin/tessera" --help | grep -q -- '--data-dir' || fail "--help lists no options"

# A picture opened and rendered: the staged resources, not the build's, carry it.
SDL_VIDEODRIVER=offscreen "$prefix/bin/tessera" --headless "$stage/shot.png" --size 270 480 \
  --data-dir "$stage/data" --open glass07 2>"$stage/log" || fail "the render failed: $(cat "$stage/log")"
grep -qF "Resources folder path: $prefix/share/tessera" "$stage/log" ||
  fail "the staged program did not use its own resources: $(grep 'Resources folder' "$stage/log")"
# A blank or single-colour 270x480 screen compresses to a few hundred bytes.
[ "$(stat -c %s "$stage/shot.png")" -gt 20000 ] || fail "the render is nearly empty"
echo "staged install: $prefix runs, finds its resources and renders"

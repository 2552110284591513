#!/usr/bin/env bash
# The headless render of scripts/run on a machine whose player has data of their own: the render
# keeps its saves under build/ and leaves the player's data folder alone, unless it is given a
# data folder, which it then uses.
set -euo pipefail
game="$1"
source "$(dirname "$0")/../../scripts/common.sh"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export XDG_DATA_HOME="$scratch/player-data" HOME="$scratch/home"
unset TESSERA_DATA_DIR
export SDL_VIDEODRIVER=offscreen

fail() {
  echo "headless_run_test: $*" >&2
  exit 1
}

(render_headless "$game" "$scratch/default.png" --size 270 480) >"$scratch/default.log" 2>&1 ||
  fail "the render failed: $(cat "$scratch/default.log")"
[ -s "$scratch/default.png" ] || fail "no image was written"
[ ! -e "$XDG_DATA_HOME/tessera" ] || fail "the render wrote into the player's data folder"
[ -d "$root/build/headless-data/SaveFiles" ] || fail "the render kept no saves in build/headless-data"

(render_headless "$game" "$scratch/given.png" --size 270 480 --data-dir "$scratch/given") \
  >"$scratch/given.log" 2>&1 || fail "the render with a data folder failed: $(cat "$scratch/given.log")"
[ -d "$scratch/given/SaveFiles" ] || fail "the render ignored the data folder it was given"
echo "headless_run_test: passed"

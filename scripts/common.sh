# Shared by the scripts: where the project is and how its builds are configured.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
jobs="$(nproc)"
# Audio without a device and GL without a display, wherever a test or tool opens them.
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

configure() {
  local dir="$1"
  shift
  cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
}

# Renders the game's settled screen to a PNG without a window: render_headless GAME OUT [ARGS...].
# A render for a look is no play: unless the arguments or TESSERA_DATA_DIR name a data folder,
# what it saves goes to build/headless-data, never into the player's own data folder.
render_headless() {
  local game="$1" out="$2"
  shift 2
  local data=(--data-dir "$root/build/headless-data")
  local arg
  for arg in "$@"; do
    case "$arg" in
      --data-dir | --data-dir=*) data=() ;;
    esac
  done
  if [ -n "${TESSERA_DATA_DIR:-}" ]; then
    data=()
  fi
  exec "$game" --headless "$out" "${data[@]}" "$@"
}

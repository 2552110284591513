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

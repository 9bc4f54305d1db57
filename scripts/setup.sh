# Shared set-up for ./play and ./test: installs missing Debian packages and builds.
# Sourced, not run: it defines functions and the project root.

PELLUCORVA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Everything the build, the tests and the benchmarks need, by Debian package name.
PELLUCORVA_PACKAGES=(
  g++ cmake ninja-build ccache pkg-config clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libstb-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0 fonts-dejavu-core
  nlohmann-json3-dev
  libbox2d-dev  # the rocks around the board
  vorbis-tools  # oggenc, for tools/sounds when the music is regenerated
  python3  # scripts/check-includes.py
)

pellucorva_missing_packages() {
  local package
  for package in "${PELLUCORVA_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      echo "$package"
    fi
  done
}

pellucorva_install_packages() {
  local missing
  mapfile -t missing < <(pellucorva_missing_packages)
  [ "${#missing[@]}" -eq 0 ] && return 0
  echo "pellucorva: installing ${missing[*]}" >&2
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q >&2 &&
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
}

pellucorva_jobs() {
  nproc 2>/dev/null || echo 2
}

# pellucorva_build DIR [CMAKE_ARGS...] — configures once, then builds incrementally; only the
# target PELLUCORVA_TARGET when that is set.
pellucorva_build() {
  local dir="$PELLUCORVA_ROOT/$1"
  shift
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$PELLUCORVA_ROOT" -B "$dir" -G Ninja "$@" >&2 || return 1
  fi
  cmake --build "$dir" --parallel "$(pellucorva_jobs)" ${PELLUCORVA_TARGET:+--target "$PELLUCORVA_TARGET"} >&2
}

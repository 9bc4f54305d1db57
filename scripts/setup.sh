# Shared set-up for ./play and ./test: installs missing Debian packages and builds.
# Sourced, not run: it defines functions and the project root.

PELLUCORVA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# What each command needs, by Debian package name: ./play only the game's group, ./play --web
# the browser's too, ./test every group.
PELLUCORVA_GAME_PACKAGES=(
  g++ cmake ninja-build ccache pkg-config
  libsdl2-dev libstb-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  nlohmann-json3-dev
  libbox2d-dev  # the rocks around the board
)
PELLUCORVA_WEB_PACKAGES=(
  emscripten dpkg-dev  # the browser build; dpkg-dev unpacks Box2D's source for it
  nodejs npm  # Emscripten's tools
  python3  # web/serve.py
  python3-brotli  # web/serve.py sends brotli where Python has it
)
PELLUCORVA_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev clang-format fonts-dejavu-core
  chromium  # the browser test drives it headless
  nodejs npm  # the browser test and its npm packages
  python3  # scripts/check-includes.py
  vorbis-tools  # oggenc, for tools/sounds when the sounds are regenerated
  fonttools optipng pngquant  # pyftsubset for tools/fonts, optipng and pngquant for tools/art
  python3-matplotlib  # the plots of tools/balance, whose small run is a test
  clang libclang-rt-dev  # the fuzz targets: clang's libFuzzer and sanitizer runtimes
)

# Node and npm may come from another Node distribution that bundles npm (and conflicts with
# Debian's npm): their commands stand for the packages then.
pellucorva_provided_elsewhere() {
  case "$1" in
    nodejs) command -v node >/dev/null ;;
    npm) command -v npm >/dev/null ;;
    *) return 1 ;;
  esac
}

pellucorva_missing_packages() {
  local package
  for package in "$@"; do
    pellucorva_provided_elsewhere "$package" && continue
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      echo "$package"
    fi
  done
}

# pellucorva_install_packages GROUP... — installs what is missing of the groups named (game, web,
# test).
pellucorva_install_packages() {
  local group wanted=()
  for group in "$@"; do
    case "$group" in
      game) wanted+=("${PELLUCORVA_GAME_PACKAGES[@]}") ;;
      web) wanted+=("${PELLUCORVA_WEB_PACKAGES[@]}") ;;
      test) wanted+=("${PELLUCORVA_TEST_PACKAGES[@]}") ;;
      *) echo "pellucorva: no package group $group" >&2 && return 1 ;;
    esac
  done
  local missing
  mapfile -t missing < <(pellucorva_missing_packages "${wanted[@]}" | sort -u)
  [ "${#missing[@]}" -eq 0 ] && return 0
  echo "pellucorva: installing ${missing[*]}" >&2
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q >&2 &&
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" >&2
}

# Compiler cache entries keyed by paths relative to the checkout, so that a fresh clone (as
# continuous integration makes) reuses what another checkout compiled.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PELLUCORVA_ROOT}"

pellucorva_jobs() {
  nproc 2>/dev/null || echo 2
}

# pellucorva_build DIR [CMAKE_ARGS...] — configures (again, with CMAKE_ARGS, when they are given:
# that takes well under a second), then builds incrementally; only the target PELLUCORVA_TARGET
# when that is set.
pellucorva_build() {
  local dir="$PELLUCORVA_ROOT/$1"
  shift
  if [ ! -f "$dir/CMakeCache.txt" ] || [ "$#" -gt 0 ]; then
    cmake -S "$PELLUCORVA_ROOT" -B "$dir" -G Ninja "$@" >&2 || return 1
  fi
  cmake --build "$dir" --parallel "$(pellucorva_jobs)" ${PELLUCORVA_TARGET:+--target "$PELLUCORVA_TARGET"} >&2
}

# pellucorva_fuzz SECONDS — builds the fuzz targets as fuzz/CMakeLists.txt documents into
# build-fuzz and runs each for SECONDS from its seeds (fuzz/seeds/TARGET, and the shipped file
# it starts best from) in a scratch corpus; a crash or a failed check fails the run.
pellucorva_fuzz() {
  local dir="$PELLUCORVA_ROOT/build-fuzz"
  CXX=clang++ PELLUCORVA_TARGET=pellucorva_fuzz_targets pellucorva_build build-fuzz \
    -DPELLUCORVA_FUZZ=ON -DPELLUCORVA_TESTS=OFF -DPELLUCORVA_BENCHMARKS=OFF \
    -DPELLUCORVA_SANITIZE=address,undefined || return 1
  local target name corpus seeds
  for target in "$dir"/fuzz/fuzz_*; do
    name="$(basename "$target")"
    case "$name" in
      fuzz_font_check) seeds="$PELLUCORVA_ROOT/assets/fonts/DejaVuSans.ttf" ;;
      fuzz_sprite_atlas) seeds="$PELLUCORVA_ROOT/assets/Sprites/Board.json" ;;
      fuzz_baked_glyphs) seeds="$PELLUCORVA_ROOT/assets/Sprites/Glyphs-DejaVuSans.json" ;;
      *) seeds="" ;;
    esac
    corpus="$(mktemp -d)"
    [ -d "$PELLUCORVA_ROOT/fuzz/seeds/$name" ] && cp "$PELLUCORVA_ROOT/fuzz/seeds/$name"/* "$corpus"
    [ -n "$seeds" ] && cp "$seeds" "$corpus"
    echo "pellucorva: $name for $1 s" >&2
    "$target" -max_total_time="$1" -artifact_prefix="$dir/$name-" "$corpus" 2>"$dir/$name.log" ||
      { tail -n 40 "$dir/$name.log" >&2; rm -rf "$corpus"; return 1; }
    rm -rf "$corpus"
  done
}

# ---- The browser build (./play --web, ./test) ----

# Emscripten runs offline with Debian's Node modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"

# Box2D has no Emscripten build in Debian: its Debian source package is built once, with the
# browser build's flags, into build-web/deps (kept between runs; delete it to rebuild).
PELLUCORVA_WEB_DEPS="$PELLUCORVA_ROOT/build-web/deps"

# apt-get source needs deb-src entries: one mirrors each deb entry of the machine's lists.
pellucorva_enable_sources() {
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return 0
  fi
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  local sources=""
  if [ -f /etc/apt/sources.list ]; then
    sources+="$(sed -n 's/^deb /deb-src /p' /etc/apt/sources.list)"
  fi
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && sed 's/^Types: deb$/Types: deb-src/' "$file" |
      "${sudo[@]}" tee "/etc/apt/sources.list.d/pellucorva-src-$(basename "$file")" >/dev/null
  done
  if [ -n "$sources" ]; then
    echo "$sources" | "${sudo[@]}" tee /etc/apt/sources.list.d/pellucorva-src.list >/dev/null
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q >&2
}

pellucorva_web_dependencies() {
  local prefix="$PELLUCORVA_WEB_DEPS/box2d"
  [ -f "$prefix/lib/cmake/box2d/box2dConfig.cmake" ] && return 0
  pellucorva_enable_sources || return 1
  local source="$PELLUCORVA_WEB_DEPS/source"
  rm -rf "$source" && mkdir -p "$source"
  (cd "$source" && apt-get source -q box2d >&2) || return 1
  local tree
  tree="$(find "$source" -maxdepth 1 -mindepth 1 -type d -name 'box2d-*' | head -1)"
  emcmake cmake -S "$tree" -B "$source/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DCMAKE_CXX_FLAGS=-fwasm-exceptions \
    -DCMAKE_INSTALL_PREFIX="$prefix" >&2 &&
    cmake --build "$source/build" --parallel "$(pellucorva_jobs)" >&2 &&
    cmake --install "$source/build" >&2
}

# pellucorva_build_web — the browser build into build-web/site, optimised for size (the first
# download is what a phone waits for; a frame takes well under a millisecond either way), and
# the same program for Node into build-web/node, which the tests compare with the desktop's.
pellucorva_build_web() {
  pellucorva_web_dependencies || return 1
  local dir="$PELLUCORVA_ROOT/build-web"
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    emcmake cmake -S "$PELLUCORVA_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
      -DPELLUCORVA_TESTS=OFF -DPELLUCORVA_BENCHMARKS=OFF \
      -Dbox2d_DIR="$PELLUCORVA_WEB_DEPS/box2d/lib/cmake/box2d" >&2 || return 1
  fi
  cmake --build "$dir" --parallel "$(pellucorva_jobs)" --target pellucorva_site pellucorva_node >&2
}

# The browser tests' npm packages, installed from the lock alone; again only when it changed.
pellucorva_web_test_packages() {
  local tests="$PELLUCORVA_ROOT/web/tests"
  if [ ! -f "$tests/node_modules/.package-lock.json" ] ||
    [ "$tests/package-lock.json" -nt "$tests/node_modules/.package-lock.json" ]; then
    (cd "$tests" && npm ci >&2) || return 1
  fi
}

# pellucorva_web_test — the browser build's tests (web/tests) against build-web/site and the
# desktop build in build/: headless Chromium, and the same autoplay exit line in both builds.
pellucorva_web_test() {
  local tests="$PELLUCORVA_ROOT/web/tests"
  pellucorva_web_test_packages || return 1
  (cd "$tests" && PELLUCORVA_NATIVE="$PELLUCORVA_ROOT/build/app/pellucorva" \
    PELLUCORVA_SITE="$PELLUCORVA_ROOT/build-web/site" \
    PELLUCORVA_NODE_PROGRAM="$PELLUCORVA_ROOT/build-web/node" node --test)
}

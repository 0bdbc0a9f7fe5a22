# Shared by ./run and ./test: install what is missing, configure and build.
# shellcheck shell=bash

QORVEX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Debian packages the project needs to build, run and test.
QORVEX_PACKAGES=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-multimedia-dev libgl-dev
  libqt6svg6 qt6-translations-l10n
  libncurses-dev
  fonts-ipafont-gothic fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
)
QORVEX_TEST_PACKAGES=(
  clang libclang-rt-14-dev clang-format
  libre2-dev libpcre2-dev vim xvfb xauth
  openbox xdotool imagemagick
  appstream desktop-file-utils man-db
  tmux python3 binutils
)

qorvex_missing_packages() {
  local p missing=()
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]}"
}

qorvex_install() {
  local missing
  missing=$(qorvex_missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Qorvex needs these Debian packages. Install them with:"
    echo "  sudo apt-get install -y $missing"
    exit 1
  fi
  echo "Installing: $missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || true
  # shellcheck disable=SC2086
  apt-get install -y -qq --no-install-recommends $missing
}

# QORVEX_JOBS caps the parallel jobs of builds and tests (several builds
# sharing one machine); by default every core is used.
qorvex_jobs() {
  local n
  n=${QORVEX_JOBS:-$(nproc 2>/dev/null || echo 2)}
  echo "$n"
}

# qorvex_build DIR [cmake options...]
qorvex_build() {
  local dir=$1
  shift
  cmake -S "$QORVEX_ROOT" -B "$dir" "$@" >"$dir.configure.log" 2>&1 || {
    cat "$dir.configure.log"
    return 1
  }
  cmake --build "$dir" -j "$(qorvex_jobs)"
}

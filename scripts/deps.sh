#!/usr/bin/env bash
# Installs Debian packages: `scripts/deps.sh run` what building and running the program
# needs, `scripts/deps.sh test` (the default) that and what the tests, the benchmarks and
# the fuzz targets need too.
set -euo pipefail
what="${1:-test}"
# Building and running the program.
run_packages=(
  cmake ninja-build g++ pkg-config
  libsqlite3-dev
  libcairo2-dev libfreetype-dev libfontconfig-dev
  fonts-dejavu-core fonts-wqy-microhei fonts-noto-color-emoji
  libx11-dev libcups2-dev libharfbuzz-dev
)
# The tests, benchmarks and fuzz targets, and the programs that read what they write.
test_packages=(
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  sqlite3
  libxtst-dev xvfb xdotool xclip x11-utils
  openbox trayer
  cups printer-driver-cups-pdf
  poppler-utils unrtf pandoc
  python3
)
case "$what" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

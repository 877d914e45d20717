#!/usr/bin/env bash
# Configures and builds a tree (Ninja, ccache): build/ by default, or the tree
# of a preset of CMakePresets.json (dev: build/, debug: build-debug/,
# asan: build-asan/).
#
#   scripts/build.sh [CMAKE-ARGS ...]                 build/
#   scripts/build.sh --preset NAME [CMAKE-ARGS ...]   that preset's tree
#
# CMAKE-ARGS (-DNAME=VALUE ...) reach the configure step on a new tree and on
# an existing one alike.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_DIR="${CCACHE_DIR:-/var/cache/karvo-ccache}"
mkdir -p "$CCACHE_DIR" 2>/dev/null || export CCACHE_DIR="$HOME/.cache/karvo-ccache"
ccache --max-size=20G >/dev/null 2>&1 || true
if [ "${1:-}" = "--preset" ]; then
  [ $# -ge 2 ] || { echo "usage: scripts/build.sh --preset NAME [CMAKE-ARGS ...]" >&2; exit 2; }
  preset=$2
  shift 2
  cmake --preset "$preset" "$@"
  cmake --build --preset "$preset" -j "$(nproc)"
  exit
fi
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
elif [ $# -gt 0 ]; then
  cmake -S . -B build "$@"
fi
cmake --build build -j "$(nproc)"

#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game (a window when a display exists).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target ricochet
exec ./build/default/app/ricochet "$@"

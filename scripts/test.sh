#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test except the long "slow" ones.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# The window tests need a display: without one, give them a virtual X server.
if [[ -z "${DISPLAY:-}" ]] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" cmake --workflow --preset default
fi
exec cmake --workflow --preset default

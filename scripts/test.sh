#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test except the long "slow" ones: first in
# the ordinary build, then again under AddressSanitizer and UndefinedBehaviorSanitizer.
# `bash scripts/test.sh default` (or `asan`) runs one of the two.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
presets=("$@")
[[ ${#presets[@]} -gt 0 ]] || presets=(default asan)
for preset in "${presets[@]}"; do
  echo "== tests: preset ${preset}"
  # The window tests need a display: without one, give them a virtual X server.
  if [[ -z "${DISPLAY:-}" ]] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x1024x24" cmake --workflow --preset "${preset}"
  else
    cmake --workflow --preset "${preset}"
  fi
done

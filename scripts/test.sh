#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test except the long "slow" ones.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --workflow --preset default

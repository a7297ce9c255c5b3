#!/usr/bin/env bash
# Sets everything up and starts Brinelore from the repository root, where res/ lives.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release
exec build/release/brinelore

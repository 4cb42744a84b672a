#!/usr/bin/env bash
# `make run`: opens the desktop window. Without a display there is no window to open, so it says
# so in one line and shows the same work on the Japanese sample with the command-line tool.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
sample="$here/res/sample-ja.txt"

if [ -n "${DISPLAY:-}" ] && [ -x "$build/app/morivane" ]; then
  exec "$build/app/morivane"
fi

if [ -z "${DISPLAY:-}" ]; then
  echo "No display (DISPLAY is not set): running morivane-cli on res/sample-ja.txt instead of opening the window."
else
  echo "The desktop application was not built (MORIVANE_GUI=OFF): running morivane-cli on res/sample-ja.txt instead."
fi
exec "$build/cli/morivane-cli" "$sample"

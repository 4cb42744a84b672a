#!/usr/bin/env bash
# The main job: extract the repeated expressions of the sample text and print them.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
"$build/cli/morivane-cli" "$here/res/sample-ja.txt"

#!/usr/bin/env bash
# Renders the editor's look (theme kit, panels, editor) into PNG files for a
# person to look at: scripts/render-pictures.sh [output folder, default build/pictures]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
mkdir -p "$root/build"
out=$(realpath -m "${1:-$root/build/pictures}")
bash "$root/scripts/build.sh" "$root/build/release" -DKESTRAMON_BUILD_TESTS=ON -- kestramon_pictures
xvfb-run -a "$root/build/release/tests/kestramon_pictures" "$out"
echo "Pictures in $out"

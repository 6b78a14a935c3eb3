#!/usr/bin/env bash
# Builds KESTRAMON, installs the VST3 bundle into ~/.vst3 and starts the standalone program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
mkdir -p "$root/build"
bash "$root/scripts/build.sh" "$root/build/release" -DKESTRAMON_BUILD_TESTS=OFF -- KESTRAMON_VST3 KESTRAMON_Standalone

artefacts="$root/build/release/KESTRAMON_artefacts/Release"
mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/KESTRAMON.vst3"
cp -r "$artefacts/VST3/KESTRAMON.vst3" "$HOME/.vst3/"
echo "Installed $HOME/.vst3/KESTRAMON.vst3"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: the standalone program needs a graphical desktop (DISPLAY is not set)." >&2
    echo "Run this command from a desktop session, or start it under a virtual display with:" >&2
    echo "  xvfb-run -a \"$artefacts/Standalone/KESTRAMON\"" >&2
    exit 1
fi
exec "$artefacts/Standalone/KESTRAMON"

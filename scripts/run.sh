#!/usr/bin/env bash
# The main job: the designer on a display; without one, a headless Create of the example project.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
"$here/scripts/build.sh" tsdesigner tsbuild pilrc build-prc
bin=${TESSALY_BUILD_DIR:-$here/build}/bin
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$bin/tsdesigner" ]; then
  exec "$bin/tsdesigner" "$here/examples/Survey.tsp"
elif [ -x "$bin/tsbuild" ]; then
  exec "$bin/tsbuild" "$here/examples/Survey.tsp"
else
  echo "Built into $bin; the designer and tsbuild are not there yet."
fi

#!/usr/bin/env bash
# Installs what is missing, builds, and starts the calculator. Without a display it says so and
# prints the default schedule from quelvar-cli instead.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
bin=build/release
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$bin/shell/quelvar" ]; then
    exec "$bin/shell/quelvar" "$@"
fi
if [ -x "$bin/shell/quelvar" ]; then
    echo "No hay pantalla (DISPLAY no está definido): se muestra el cuadro por defecto de quelvar-cli." >&2
fi
exec "$bin/cli/quelvar-cli" cuadro

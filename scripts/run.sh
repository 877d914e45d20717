#!/usr/bin/env bash
# Installs what is missing, builds and starts the program on the demo database.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
# karvo-host opens "Faturamento de Entrada" of the Tamblor plug-in on the demo
# database (created on first use); options such as --language 3 pass through.
host=build/host/karvo-host
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display; starting on a virtual X display (xvfb-run)" >&2
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$host" "$@"
fi
exec "$host" "$@"

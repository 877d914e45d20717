#!/usr/bin/env bash
# Installs what is missing, builds and starts the program on the demo database.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
if [ -x build/platform/host/karvo-host ]; then
  exec build/platform/host/karvo-host "$@"
fi
db="${XDG_DATA_HOME:-$HOME/.local/share}/karvo/demo.db"
mkdir -p "$(dirname "$db")"
exec build/platform/hostdb/karvo-sql "$db" "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM KARVO_FIS.EMPRESA ORDER BY 1"

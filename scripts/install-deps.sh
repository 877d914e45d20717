#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the program need.
set -euo pipefail
pkgs=(build-essential cmake ninja-build ccache pkg-config
      qt6-base-dev qt6-base-dev-tools qt6-serialport-dev libqt6svg6
      libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev
      nlohmann-json3-dev libxml2-dev libxmlsec1-dev xmlsec1 libqpdf-dev libxlsxwriter-dev libzint-dev libzip-dev libssl-dev libcurl4-openssl-dev
      poppler-utils zbar-tools qpdf unzip xvfb xauth fonts-dejavu-core)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
fi

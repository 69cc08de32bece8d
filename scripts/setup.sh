#!/usr/bin/env bash
# Installs every Debian package the build, the programs and the tests need.
# Idempotent: only what is missing is installed.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config lld
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6svg6 qt6-image-formats-plugins qt6-translations-l10n
  libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libicu-dev
  libmagick++-6.q16-dev libmagickcore-6.q16-6-extra
  qt6-webengine-dev libqt6webenginecore6-bin qt6-charts-dev
  xvfb xauth imagemagick poppler-utils tidy chromium xdg-utils
  fonts-dejavu-core fonts-liberation adwaita-icon-theme tango-icon-theme
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

#!/usr/bin/env bash
# Installs every Debian package that building, testing, benchmarking and running Morivane need.
# Idempotent: packages already present are left alone and apt is not touched at all.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ninja-build
  libboost-regex-dev libdivsufsort-dev libcli11-dev
  libmecab-dev mecab-ipadic-utf8 libicu-dev
  libzip-dev nlohmann-json3-dev libssl-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  # The translations: lupdate and lrelease, and Qt's own Japanese for its dialogs
  qt6-tools-dev qt6-l10n-tools qt6-tools-dev-tools qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev
  xvfb xauth fonts-noto-cjk hyperfine
  bible-kjv-text debian-reference-ja debian-reference-zh-cn
  bible-kjv manpages-ja manpages-ja-dev manpages-zh
  developers-reference-ja debian-policy-ja maint-guide-ja
  # make package and scripts/package-check.sh: man pages, validators, the clean Debian root
  help2man dpkg-dev desktop-file-utils appstream lintian bash-completion man-db mmdebstrap
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

#!/bin/sh
# Installs the Debian packages Flickmoor builds and tests with.
# As root it runs apt-get itself; otherwise it prints the command to run.
set -e
PACKAGES="cmake g++ make pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libpng-dev \
libbox2d-dev nlohmann-json3-dev libsqlite3-dev libspdlog-dev libcli11-dev \
libgtest-dev libgmock-dev googletest libbenchmark-dev fonts-dejavu-core"
# The fuzz targets (make fuzz) need clang and its fuzzer runtime; nothing else does.
[ -n "$FLICKMOOR_FUZZ_SETUP" ] && PACKAGES="$PACKAGES clang-14 libclang-rt-14-dev"

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "setup: installing$missing"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
else
  echo "setup: missing packages. Run:"
  echo "  sudo apt-get update && sudo apt-get install -y$missing"
  exit 1
fi

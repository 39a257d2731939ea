#!/bin/sh
# Installs what the browser build needs: Debian's emscripten, chromium for the browser test,
# and a source entry beside the binary ones so `apt-get source` can fetch the libraries'
# Debian sources. As root it does it itself; otherwise it prints what to run.
set -e
PACKAGES="emscripten chromium dpkg-dev python3"
SRC_LIST=/etc/apt/sources.list.d/flickmoor-deb-src.sources

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
need_src=0
[ -f "$SRC_LIST" ] || need_src=1
[ -z "$missing" ] && [ "$need_src" -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "web-setup: run as root, or by hand:"
  [ -n "$missing" ] && echo "  sudo apt-get update && sudo apt-get install -y$missing"
  [ "$need_src" -eq 1 ] && echo "  add a deb-src entry for the mirror and suites of your Debian sources, then apt-get update"
  exit 1
fi

if [ "$need_src" -eq 1 ]; then
  # The same mirror, suites and key as the binary entries already configured.
  cat > "$SRC_LIST" <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
fi
echo "web-setup: installing$missing"
apt-get update -qq
[ -n "$missing" ] && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
exit 0

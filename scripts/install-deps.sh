#!/usr/bin/env bash
# Installs the Debian packages the client, the driver and the tests need, and
# fetches the SQLite source package the driver's engine is built from.
# Safe to run again: only what is missing is installed or fetched.
set -euo pipefail

PACKAGES=(
  # toolchain
  cmake g++ ninja-build pkg-config python3 tcl dpkg-dev xz-utils patch
  clang-14 libclang-rt-14-dev
  # Qt 5.15
  qtbase5-dev qtbase5-private-dev qtdeclarative5-dev qtdeclarative5-private-dev
  qtquickcontrols2-5-dev qml-module-qtquick-controls qml-module-qtquick-controls2
  qml-module-qtquick-dialogs qml-module-qtquick-layouts qml-module-qtquick-window2
  qml-module-qtgraphicaleffects qml-module-qttest qtmultimedia5-dev
  qml-module-qtmultimedia libqt5svg5 libqt5svg5-dev qttools5-dev-tools libqt5sql5-sqlite
  # Qt's own Russian texts (the standard dialogs), loaded beside the program's
  qttranslations5-l10n
  # libraries
  libssl-dev libsodium-dev zlib1g-dev libglib2.0-dev
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev libswresample-dev
  libx264-dev libx265-dev libqrcodegencpp-dev libnfc-dev libfreefare-dev
  libqt5multimedia5-plugins
  # the NFC reader: libnfc is built from Debian's source with its PC/SC driver
  libpcsclite-dev libusb-dev pcscd vsmartcard-vpcd
  libxlsxwriter-dev
  # test and run environment
  xvfb xauth libgl1-mesa-dri fonts-dejavu-core openssl sqlite3
  xdotool ffmpeg sqlcipher zbar-tools poppler-utils
  python3-openpyxl
  python3-pandas
  make binutils
  # the processor load of scripts/run-tests-under-load.sh; openpyxl reads pictures through PIL
  stress-ng python3-pil
  # the symbols of the icon set (scripts/make-icons.py)
  breeze-icon-theme
)

top=$(cd "$(dirname "$0")/.." && pwd)
export DEBIAN_FRONTEND=noninteractive

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

# The engine's source comes from Debian's source package; add deb-src entries
# mirroring the machine's own deb entries when it has none.
need_src=0
[ -f "$top/.deps/sqlite-src/.ready" ] || need_src=1
[ -f "$top/.deps/libnfc/.ready" ] || need_src=1
if [ "$need_src" = 1 ] && ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  out=/etc/apt/sources.list.d/tessarin-deb-src
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # deb822: copy each stanza of Debian's archive whose Types has deb, as deb-src
    awk '
      function flush() { if (isdeb && isdebian) printf "%s\n", stanza; stanza = ""; isdeb = 0; isdebian = 0 }
      /^[ \t]*$/ { flush(); next }
      /^Types:/ { n = split($0, w, /[ \t]+/); for (i = 2; i <= n; i++) if (w[i] == "deb") isdeb = 1; $0 = "Types: deb-src" }
      /^URIs:.*debian/ { isdebian = 1 }
      { stanza = stanza $0 "\n" }
      END { flush() }' "$f"
  done > "$out.sources"
  [ -s "$out.sources" ] || rm -f "$out.sources"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    grep -E '^deb [^#]*debian' "$f" | sed 's/^deb /deb-src /' || true
  done > "$out.list"
  [ -s "$out.list" ] || rm -f "$out.list"
  missing+=(__update__)
fi

if [ ${#missing[@]} -gt 0 ]; then
  apt-get update -q
  pkgs=()
  for p in "${missing[@]}"; do [ "$p" = __update__ ] || pkgs+=("$p"); done
  if [ ${#pkgs[@]} -gt 0 ]; then
    apt-get install -y -q --no-install-recommends "${pkgs[@]}"
  fi
fi

if [ ! -f "$top/.deps/sqlite-src/.ready" ]; then
  rm -rf "$top/.deps/sqlite-src" "$top/.deps/sqlite-pkg"
  mkdir -p "$top/.deps/sqlite-pkg"
  (cd "$top/.deps/sqlite-pkg" && apt-get source -q --download-only sqlite3=3.40.1-2+deb12u2 2>/dev/null \
      || apt-get source -q --download-only sqlite3)
  orig=$(ls "$top"/.deps/sqlite-pkg/sqlite3_*.orig.tar.* | head -n 1)
  mkdir -p "$top/.deps/sqlite-src"
  tar -xf "$orig" -C "$top/.deps/sqlite-src" --strip-components=1
  touch "$top/.deps/sqlite-src/.ready"
fi

# Debian's libnfc6 leaves out the "acr122_pcsc" driver the card encoder opens:
# libnfc is built from Debian's source package (with its patches) with the
# drivers acr122_pcsc, acr122_usb, pn53x_usb and pn532_uart into .deps/libnfc,
# which the build then prefers to the system's library.
if [ ! -f "$top/.deps/libnfc/.ready" ]; then
  rm -rf "$top/.deps/libnfc-pkg" "$top/.deps/libnfc-src" "$top/.deps/libnfc-build" "$top/.deps/libnfc"
  mkdir -p "$top/.deps/libnfc-pkg" "$top/.deps/libnfc-src"
  (cd "$top/.deps/libnfc-pkg" && apt-get source -q --download-only libnfc=1.8.0-2 2>/dev/null \
      || apt-get source -q --download-only libnfc)
  tar -xf "$(ls "$top"/.deps/libnfc-pkg/libnfc_*.orig.tar.* | head -n 1)" -C "$top/.deps/libnfc-src" --strip-components=1
  tar -xf "$(ls "$top"/.deps/libnfc-pkg/libnfc_*.debian.tar.* | head -n 1)" -C "$top/.deps/libnfc-src"
  if [ -f "$top/.deps/libnfc-src/debian/patches/series" ]; then
    while read -r p; do
      [ -n "$p" ] && patch -d "$top/.deps/libnfc-src" -p1 -s < "$top/.deps/libnfc-src/debian/patches/$p"
    done < "$top/.deps/libnfc-src/debian/patches/series"
  fi
  cmake -S "$top/.deps/libnfc-src" -B "$top/.deps/libnfc-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$top/.deps/libnfc" -DLIBNFC_CONFFILES_MODE=OFF -DBUILD_EXAMPLES=OFF -DBUILD_UTILS=ON \
    -DLIBNFC_DRIVER_ACR122_PCSC=ON -DLIBNFC_DRIVER_ACR122_USB=ON -DLIBNFC_DRIVER_PN53X_USB=ON \
    -DLIBNFC_DRIVER_PN532_UART=ON -DLIBNFC_DRIVER_PCSC=OFF -DLIBNFC_DRIVER_ACR122S=OFF -DLIBNFC_DRIVER_ARYGON=OFF \
    -DLIBNFC_DRIVER_PN532_I2C=OFF -DLIBNFC_DRIVER_PN532_SPI=OFF > /dev/null
  cmake --build "$top/.deps/libnfc-build" > /dev/null
  cmake --install "$top/.deps/libnfc-build" > /dev/null
  touch "$top/.deps/libnfc/.ready"
fi

# The icons are SVG files: Qt reads them through the svg image plug-in.
if ! dpkg -L libqt5svg5 2>/dev/null | grep -q '/imageformats/libqsvg\.so$'; then
  echo "install-deps: the Qt svg image plug-in (libqsvg.so of libqt5svg5) is missing" >&2
  exit 1
fi

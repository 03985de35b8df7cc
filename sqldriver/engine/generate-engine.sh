#!/usr/bin/env bash
# Generates the engine's single-file source from the upstream source tree:
#   1. copies the tree (without its test suite) into a work directory,
#   2. applies the project's own patches from patches/ in name order,
#   3. configures the copy and builds only the amalgamation target,
#   4. publishes sqlite3.c, sqlite3.h, sqlite3ext.h, configure's sqlite_cfg.h
#      and the ext/misc sources the driver compiles in; a file whose content did
#      not change keeps its time stamp, so an unchanged result rebuilds nothing.
#
# usage: generate-engine.sh <source tree> <patch dir> <work dir> <output dir>
set -euo pipefail

src=$1
patches=$2
work=$3
out=$4

if [ ! -f "$src/.ready" ] || [ ! -f "$src/src/sqlite.h.in" ]; then
    echo "generate-engine: the engine source tree $src is missing;" \
         "run scripts/install-deps.sh first" >&2
    exit 1
fi

rm -rf "$work"
mkdir -p "$work/tree" "$work/build" "$out"

tar -C "$src" --exclude=./test --exclude=./.ready -cf - . | tar -C "$work/tree" -xf -

shopt -s nullglob
for p in "$patches"/*.patch; do
    echo "generate-engine: applying $(basename "$p")"
    patch -d "$work/tree" -p1 --batch --forward --no-backup-if-mismatch --quiet < "$p"
done

cd "$work/build"
# Only the generators are built here; the engine's compile options are set
# where the plug-in compiles sqlite3.c.
"$work/tree/configure" --disable-tcl --disable-readline --disable-editline \
    > configure.log 2>&1 || { cat configure.log >&2; exit 1; }
make -j"$(nproc 2>/dev/null || echo 4)" sqlite3.c > make.log 2>&1 || { cat make.log >&2; exit 1; }

publish() {
    if ! cmp -s "$1" "$2"; then
        cp "$1" "$2"
    fi
}
publish sqlite3.c "$out/sqlite3.c"
publish sqlite3.h "$out/sqlite3.h"
publish sqlite3ext.h "$out/sqlite3ext.h"
# The platform facts configure found (usleep, fdatasync, pread and the rest),
# read by sqlite3.c when it is compiled with _HAVE_SQLITE_CONFIG_H.
publish sqlite_cfg.h "$out/sqlite_cfg.h"
mkdir -p "$out/ext"
for f in csv.c shathree.c carray.c carray.h fileio.c series.c; do
    publish "$work/tree/ext/misc/$f" "$out/ext/$f"
done

#!/usr/bin/env bash
# Builds zlib, libpng and FreeType for WebAssembly from Debian's source packages, once:
# the results stay in build-web/thirdparty/prefix and a later run returns at once.
# The sources come through a private apt configuration with deb-src lines (the system's
# own apt sources are left as they are).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/build-web/thirdparty"
prefix="$out/prefix"
if [ -f "$prefix/.done" ]; then exit 0; fi
mkdir -p "$out/apt/lists/partial" "$out/apt/cache/archives/partial" "$out/src"

# The suites the system's apt uses, as deb-src lines.
cat > "$out/apt/sources.list" <<SRC
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian-security bookworm-security main
SRC
apt_opts=(-o "Dir::Etc::SourceList=$out/apt/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
  -o "Dir::State::Lists=$out/apt/lists" -o "Dir::Cache=$out/apt/cache" -o "APT::Sandbox::User=root"
  -o "Debug::NoLocking=1")
apt-get "${apt_opts[@]}" update -qq

cd "$out/src"
# The release version first; the security archive's newer one may have left the mirror.
fetch() {
  local pkg="$1"
  [ -n "$(ls -d "$pkg"-*/ 2>/dev/null)" ] && return 0
  local versions
  versions="$(apt-cache "${apt_opts[@]}" showsrc "$pkg" | sed -n 's/^Version: //p' | sort -u)"
  for v in $versions; do
    apt-get "${apt_opts[@]}" source -qq "$pkg=$v" > /dev/null 2>&1 && return 0
    echo "build-thirdparty: $pkg $v could not be fetched; trying the next version"
  done
  echo "build-thirdparty: no source of $pkg could be fetched" >&2
  return 1
}
fetch zlib
fetch libpng1.6
fetch freetype

cmake_common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_C_FLAGS="-O2" -DCMAKE_POLICY_DEFAULT_CMP0074=NEW)
zsrc="$(ls -d zlib-*/ | head -1)"
# zlib's CMake names its static and shared library alike here: its dozen sources directly.
mkdir -p "$out/b-zlib" "$prefix/lib" "$prefix/include"
[ -f "$zsrc/zconf.h" ] || cp "$zsrc/zconf.h.in" "$zsrc/zconf.h"
for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
  emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$zsrc/$f.c" -o "$out/b-zlib/$f.o"
done
emar rcs "$prefix/lib/libz.a" "$out/b-zlib"/*.o
cp "$zsrc/zlib.h" "$zsrc/zconf.h" "$prefix/include/"

psrc="$(ls -d libpng1.6-*/ | head -1)"
emcmake cmake -S "$psrc" -B "$out/b-png" "${cmake_common[@]}" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
  -DZLIB_INCLUDE_DIR="$prefix/include" > /dev/null
cmake --build "$out/b-png" > /dev/null
cmake --install "$out/b-png" > /dev/null

fsrc="$(ls -d freetype-*/ | head -1)"
emcmake cmake -S "$fsrc" -B "$out/b-ft" "${cmake_common[@]}" -DCMAKE_C_FLAGS="-O2 -include unistd.h -include fcntl.h" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON \
  -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" > /dev/null
# Its unix file layer finds no unistd.h/fcntl.h through its configure checks here.
cmake --build "$out/b-ft" > /dev/null
cmake --install "$out/b-ft" > /dev/null
touch "$prefix/.done"
echo "build-thirdparty: zlib, libpng and FreeType built in $prefix"

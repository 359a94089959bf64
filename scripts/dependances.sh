#!/usr/bin/env bash
# Installs the machine packages the build and the tests need, when missing,
# and the packages named as arguments (Debian; run as root or with sudo
# available).
#
#   scripts/dependances.sh [PACKAGE...]
set -euo pipefail
paquets=("$@")
command -v g++ >/dev/null || paquets+=(g++)
command -v cmake >/dev/null || paquets+=(cmake)
command -v ninja >/dev/null || paquets+=(ninja-build)
command -v xmllint >/dev/null || paquets+=(libxml2-utils)
[ -f /usr/include/gtest/gtest.h ] || paquets+=(libgtest-dev)
[ -f /usr/include/benchmark/benchmark.h ] || paquets+=(libbenchmark-dev)
# The test that builds a program against the installed library by pkg-config.
command -v pkg-config >/dev/null || paquets+=(pkg-config)
# OpenStreetMap files (the export's update against what is mapped):
# libosmium and what its readers compile and link with; osmium-tool, with
# which the tests apply and check the change written.
[ -f /usr/include/osmium/version.hpp ] || paquets+=(libosmium2-dev)
[ -f /usr/include/protozero/version.hpp ] || paquets+=(libprotozero-dev)
[ -f /usr/include/zlib.h ] || paquets+=(zlib1g-dev)
[ -f /usr/include/bzlib.h ] || paquets+=(libbz2-dev)
[ -f /usr/include/expat.h ] || paquets+=(libexpat1-dev)
command -v osmium >/dev/null || paquets+=(osmium-tool)
# The tests that read geoconv's GeoJSON back and check the README's list of
# the catalogue.
command -v python3 >/dev/null || paquets+=(python3)
# The Python module (pybind11, built for Debian's python3 and its numpy), its
# tests (pytest) and the Dask example's test (a local cluster).
installe() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'ok installed'; }
for paquet in python3-dev python3-numpy pybind11-dev python3-pytest python3-pandas \
              python3-dask python3-distributed; do
  installe "$paquet" || paquets+=("$paquet")
done
# The fuzz targets: clang and its libFuzzer runtime (a recommendation of
# clang only, which minimal installs skip).
command -v clang++ >/dev/null || paquets+=(clang libclang-rt-dev)
if command -v clang++ >/dev/null &&
   ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
     clang++ -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null; then
  paquets+=(libclang-rt-dev)
fi
# The sources of the French locale: the tests make a decimal-comma locale
# from them with localedef when the machine has none.
[ -f /usr/share/i18n/locales/fr_FR ] || paquets+=(locales)
if [ ${#paquets[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${paquets[@]}"
fi

#!/bin/sh
# Builds the fuzz targets with clang and libFuzzer, apart from the main build.
#   fuzz/build.sh [build-dir]        (default: build-fuzz-regex at the top)
#   build-fuzz-regex/regex_fuzz -max_total_time=120 build-fuzz-regex/corpus fuzz/corpus/regex
# New units go to the first folder; fuzz/corpus/regex holds its starting inputs.
set -e
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
out=${1:-$root/build-fuzz-regex}
cxx=${CXX_FUZZ:-clang++-14}
command -v "$cxx" >/dev/null 2>&1 || cxx=clang++
mkdir -p "$out/corpus"
flags="-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -I$root/src"
"$cxx" $flags -o "$out/regex_fuzz" "$here/regex_fuzz.cpp" "$root"/src/regex/Regex*.cpp "$root/src/text/Dbcs.cpp"
echo "built $out/regex_fuzz"

#!/usr/bin/env bash
# Checks the includes of the core against its layers. Each folder may include
# only itself and the folders below it:
#   src/text  <-  src/regex  <-  src/vi  <-  src/game  <-  src/check
# (the course checker also reaches the code page layer src/sys), and none of
# them includes Qt or a system header: from angle brackets only the C++
# standard library and the compiler's SSE2 intrinsics. Prints every include
# that breaks a rule and exits non-zero when there is one.
#   scripts/check-layers.sh [source root]     (default: src beside this script)
set -uo pipefail

src=${1:-$(cd "$(dirname "$0")/../src" && pwd)}

# The folders each core folder may include with "folder/file.h".
declare -A allowed=(
  [text]="text"
  [regex]="text regex"
  [vi]="text regex vi"
  [game]="text regex vi game"
  [check]="text regex vi game check sys version"
)

# The C++20 standard library, the C headers in their C++ form included.
std_headers=" algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat
  charconv chrono cinttypes climits clocale cmath codecvt compare complex concepts
  condition_variable coroutine csetjmp csignal cstdarg cstddef cstdint cstdio cstdlib cstring
  ctime cuchar cwchar cwctype deque exception execution filesystem format forward_list fstream
  functional future initializer_list iomanip ios iosfwd iostream istream iterator latch limits
  list locale map memory memory_resource mutex new numbers numeric optional ostream queue random
  ranges ratio regex scoped_allocator semaphore set shared_mutex source_location span sstream
  stack stdexcept stop_token streambuf string string_view syncstream system_error thread tuple
  type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector
  version "
# The compiler's own SIMD intrinsics (SSE2, part of every x86-64 target) are
# no system header either.
std_headers+=" emmintrin.h "
std_headers=$(tr -s ' \n' ' ' <<<"$std_headers")

bad=0
report() {
  echo "$1: $2"
  bad=1
}

for layer in text regex vi game check; do
  [ -d "$src/$layer" ] || continue
  while IFS= read -r file; do
    rel=${file#"$src"/}
    while IFS= read -r hit; do
      line=${hit%%:*}
      inc=$(sed -E 's/^[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*//' <<<"$hit")
      case $inc in
        \"*/*\")
          dir=${inc#\"}
          dir=${dir%%/*}
          if [[ " ${allowed[$layer]} " != *" $dir "* ]]; then
            report "$rel:$line" "$inc: $layer/ may include only ${allowed[$layer]// /, }"
          fi
          ;;
        \"*\") ;;  # a header of the same folder
        \<*\>)
          name=${inc#<}
          name=${name%>}
          if [[ "$std_headers" != *" $name "* ]]; then
            report "$rel:$line" "$inc: $layer/ includes only the C++ standard library"
          fi
          ;;
        *) report "$rel:$line" "$inc: an include the check cannot read" ;;
      esac
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include' "$file")
  done < <(find "$src/$layer" -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
done

if [ "$bad" -ne 0 ]; then
  echo "layer check: includes cross the layers (see above)"
  exit 1
fi
echo "layer check: the core keeps its layers"

#!/usr/bin/env bash
# Checks the includes of the core against its layers. Each folder may include
# only itself and the folders below it:
#   src/text  <-  src/regex  <-  src/vi  <-  src/game  <-  src/check
# (the course checker also reaches the code page layer src/sys), and none of
# them includes Qt or a system header: from angle brackets only the C++
# standard library and the compiler's SSE2 intrinsics.
#
# With a build directory it also checks the layers at link level, which the
# includes cannot show (a member of a vi class defined in a src/game file is
# included from vi's own header): every global symbol the objects of a core
# layer need must be defined by that layer or one below it, or by none of
# them (the standard library). The vi and game objects share
# libqorvex_core.a and are told apart by the folder of their source file.
#
# Prints every include or symbol that breaks a rule and exits non-zero when
# there is one.
#   scripts/check-layers.sh [--build DIR] [source root]
#     (default source root: src beside this script)
set -uo pipefail

build=
if [ "${1:-}" = "--build" ]; then
  build=$(cd "${2:?--build needs a directory}" && pwd) || exit 1
  shift 2
fi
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

# Known exceptions of the link check, as "layer: symbol" (none now); the
# check says so when an entry is no longer needed.
link_allowed=()

# The layer of a member of libqorvex_core.a (vi and game share the library):
# the folder that holds its source file.
core_member_layer() {
  local name=${1%.o}
  if [ -f "$src/vi/$name" ]; then
    echo vi
  elif [ -f "$src/game/$name" ]; then
    echo game
  fi
}

# Prints "rank D|U symbol" for every global symbol an object defines or
# needs.
object_symbols() {
  nm -P -g "$2" 2>/dev/null | awk -v r="$1" '$2 == "U" { print r, "U", $1; next }
    $2 ~ /^[TDBRWVuiCGS]$/ { print r, "D", $1 }'
}

link_check() {
  local build=$1 work lib layer obj
  local -A rank_of=([text]=0 [regex]=1 [vi]=2 [game]=3)
  local names=(text regex vi game)
  shopt -s nullglob
  work=$(mktemp -d)
  for layer in text regex core; do
    lib="$build/src/libqorvex_$layer.a"
    if [ ! -f "$lib" ]; then
      report "$lib" "missing: build the tree before the link check"
      rm -rf "$work"
      return
    fi
    mkdir -p "$work/$layer"
    (cd "$work/$layer" && ar x "$lib")
    local members=("$work/$layer"/*.o)
    if [ "$(ar t "$lib" | wc -l)" -ne "${#members[@]}" ]; then
      report "$lib" "members that share a name: the check cannot read them apart"
    fi
  done
  for obj in "$work"/core/*.o; do
    layer=$(core_member_layer "${obj##*/}")
    if [ -z "$layer" ]; then
      report "libqorvex_core.a(${obj##*/})" "an object whose source is in neither src/vi nor src/game"
      continue
    fi
    mkdir -p "$work/$layer"
    mv "$obj" "$work/$layer/"
  done
  {
    for layer in "${names[@]}"; do
      for obj in "$work/$layer"/*.o; do
        [ -f "$obj" ] && object_symbols "${rank_of[$layer]}" "$obj"
      done
    done
    # Everything above the core (the checker, the code page layer, the
    # store and the front ends) counts as one layer above game.
    while IFS= read -r lib; do
      case ${lib##*/} in libqorvex_text.a | libqorvex_regex.a | libqorvex_core.a) continue ;; esac
      mkdir -p "$work/above" && (cd "$work/above" && rm -f ./*.o && ar x "$lib")
      for obj in "$work/above"/*.o; do
        [ -f "$obj" ] && object_symbols 4 "$obj"
      done
    done < <(find "$build/src" -name 'libqorvex_*.a' | sort)
  } >"$work/symbols"
  # A needed symbol is fine when its own layer or a lower one defines it, or
  # when no layer does (the standard library); otherwise it names the lowest
  # layer above that defines it.
  awk -v names="text regex vi game above" '
    BEGIN { split(names, n, " ") }
    $2 == "D" { if (!($3 in low) || $1 < low[$3]) low[$3] = $1; next }
    { need[$1 " " $3] = 1 }
    END {
      for (k in need) {
        split(k, f, " ")
        r = f[1]; s = f[2]
        if (!(s in low) || low[s] <= r) continue
        print n[r + 1], n[low[s] + 1], s
      }
    }' "$work/symbols" | sort -u >"$work/crossing"
  local -A excepted=() used=()
  local entry name
  for entry in "${link_allowed[@]}"; do
    excepted[$entry]=1
  done
  while read -r layer above sym; do
    name=$(c++filt "$sym")
    if [ -n "${excepted["$layer: $name"]:-}" ]; then
      used["$layer: $name"]=1
    else
      report "$layer" "needs $name, defined in $above"
    fi
  done <"$work/crossing"
  for entry in "${link_allowed[@]}"; do
    [ -n "${used[$entry]:-}" ] || echo "link check: no longer needed, drop from the list: $entry"
  done
  rm -rf "$work"
}

if [ -n "$build" ]; then
  link_check "$build"
fi

if [ "$bad" -ne 0 ]; then
  echo "layer check: the core crosses its layers (see above)"
  exit 1
fi
if [ -n "$build" ]; then
  echo "layer check: the core keeps its layers, in its includes and its objects"
else
  echo "layer check: the core keeps its layers"
fi

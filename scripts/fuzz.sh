#!/bin/sh
# The fuzz targets: `fuzz.sh build` configures build-fuzz with clang 14 and builds them, and
# seeds each corpus from assets/; `fuzz.sh run SECONDS [TARGET...]` runs each target for
# SECONDS on its corpus (new inputs are kept there). A crash, leak or sanitizer report
# fails the run and leaves the input as build-fuzz/crash-*.
set -e
cd "$(dirname "$0")/.."
BUILD_FUZZ=${BUILD_FUZZ:-build-fuzz}
JOBS=${JOBS:-$(nproc)}
TARGETS="fuzz_level fuzz_level_select fuzz_script fuzz_store_open"
SEP='
#--8<--
'

seed() {
  c="$BUILD_FUZZ/corpus"
  mkdir -p "$c/fuzz_level" "$c/fuzz_level_select" "$c/fuzz_script" "$c/fuzz_store_open"
  # A course, its data and one map item in the Rock slot, for every shipped level and item.
  for level in assets/Map/Level_[0-9]*.json; do
    case "$level" in *Level_json_*) continue ;; esac
    n=${level##*Level_}; n=${n%.json}
    for item in assets/MapItems/*.json; do
      name=$(basename "$item" .json)
      { cat "$level"; printf '%s' "$SEP"; cat "assets/Map/Level_json_$n.json"; printf '%s' "$SEP"; cat "$item"; } \
        > "$c/fuzz_level/seed-$n-$name"
    done
  done
  { cat assets/LevelSelect/Level_select_data.json; printf '%s' "$SEP"; cat assets/LevelSelect/Link_settings.json; } \
    > "$c/fuzz_level_select/seed-shipped"
  # Inputs that once broke the game, kept so every run tries them first.
  cp fuzz/seeds/level/* "$c/fuzz_level/"
  cp fuzz/seeds/script/* "$c/fuzz_script/"
  cp fuzz/seeds/store/* "$c/fuzz_store_open/"
}

case "$1" in
  build)
    CC=clang-14 CXX=clang++-14 cmake -S . -B "$BUILD_FUZZ" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLICKMOOR_FUZZ=ON \
      -DFLICKMOOR_BENCH=OFF >/dev/null
    cmake --build "$BUILD_FUZZ" -j "$JOBS" --target fuzz_targets
    seed
    ;;
  run)
    seconds=${2:-60}
    shift 2 || shift $#
    [ $# -gt 0 ] && TARGETS="$*"
    status=0
    for t in $TARGETS; do
      echo "== fuzz: $t for ${seconds}s"
      dict=fuzz/$t.dict
      [ -f "$dict" ] || dict=fuzz/json.dict
      # -rss_limit_mb: a level at the loader's budgets stays far below this.
      ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        "$BUILD_FUZZ/fuzz/$t" -max_total_time="$seconds" -dict="$dict" -rss_limit_mb=2048 -timeout=10 \
        -max_len=1048576 -artifact_prefix="$BUILD_FUZZ/crash-$t-" -print_final_stats=1 \
        "$BUILD_FUZZ/corpus/$t" 2>"$BUILD_FUZZ/$t.log" || { status=1; tail -40 "$BUILD_FUZZ/$t.log"; }
      grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "$BUILD_FUZZ/$t.log" || true
    done
    exit $status
    ;;
  *)
    echo "usage: $0 build | run SECONDS [TARGET...]" >&2
    exit 2
    ;;
esac

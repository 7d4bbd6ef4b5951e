#!/usr/bin/env bash
# Runs every libFuzzer target (tests/fuzz/*_fuzz.cpp) under AddressSanitizer and
# UndefinedBehaviorSanitizer, at most nproc at once, each for FUZZ_SECONDS from its committed seed
# corpus (FUZZ_SECONDS defaults to what keeps the whole step near three minutes: 60 s each when one
# wave of nproc runs takes every target, less when there are more targets than cores).
# Built with clang in build-fuzz/, apart from the gcc builds. Fails on any crash, leak,
# sanitizer report, broken property, time-out or memory blow-up, naming the reproducer.
#   FUZZ_SECONDS=10 tools/ci.d/fuzz.sh           a shorter run
#   FUZZ_TARGETS="keeper_http" tools/ci.d/fuzz.sh  only some targets
# A finding is mended in the code and its reproducer kept in tests/fuzz/regressions/<target>/,
# where the ordinary test runs replay it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
build=build-fuzz
jobs=$(nproc)

sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE= \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DRECALLPAD_FUZZ=ON \
  -DRECALLPAD_BUILD_BENCH=OFF -DRECALLPAD_WERROR=ON \
  "-DCMAKE_CXX_FLAGS=-O1 -g -fsanitize=fuzzer-no-link $sanitize" "-DCMAKE_C_FLAGS=-O1 -g $sanitize" \
  "-DCMAKE_EXE_LINKER_FLAGS=$sanitize" "-DCMAKE_SHARED_LINKER_FLAGS=$sanitize" >/dev/null
cmake --build "$build" --target fuzz_targets -j "$jobs"

targets=${FUZZ_TARGETS:-$(cd tests/fuzz && ls -- *_fuzz.cpp | sed 's/_fuzz\.cpp$//')}
count=$(echo $targets | wc -w)
waves=$(((count + jobs - 1) / jobs))
default_seconds=$((100 / waves))
[ "$default_seconds" -gt 60 ] && default_seconds=60
seconds=${FUZZ_SECONDS:-$default_seconds}
out=$build/runs
rm -rf "$out"
mkdir -p "$out"

run_one() {
  local name=$1 dir=$out/$1
  mkdir -p "$dir/corpus" "$dir/artifacts"
  # New inputs go to a scratch corpus; the committed seeds and regressions are read only.
  # Leaks count as findings; -timeout and -rss_limit_mb turn hangs and blow-ups into findings.
  if "$build/tests/fuzz/${name}_fuzz" "$dir/corpus" "tests/fuzz/corpus/$name" \
      "tests/fuzz/regressions/$name" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1 \
      -artifact_prefix="$dir/artifacts/" >"$dir/log" 2>&1; then
    echo "fuzz: $name clean ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$dir/log" |
      grep -o '[0-9]*$') runs)"
  else
    echo "fuzz: $name FOUND A FAULT; log $dir/log"
    tail -n 40 "$dir/log"
    for artifact in "$dir"/artifacts/*; do
      [ -e "$artifact" ] && echo "fuzz: reproducer $artifact (replay: $build/tests/fuzz/${name}_fuzz $artifact)"
    done
    return 1
  fi
}
export -f run_one
export build out seconds

echo "fuzz: ${seconds} s each, $jobs at once: $(echo $targets)"
if printf '%s\n' $targets | xargs -P "$jobs" -I{} bash -c 'run_one {}'; then
  echo "fuzz: clean"
else
  echo "fuzz: findings above"
  exit 1
fi

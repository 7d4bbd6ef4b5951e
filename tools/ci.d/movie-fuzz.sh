#!/usr/bin/env bash
# Fuzzes the logo movie reader for 60 s under AddressSanitizer and UndefinedBehaviorSanitizer with
# libFuzzer. Built with clang apart from the main build; the seed corpus is the logo and the sample
# movies of the generator. Fails on any crash, leak, sanitizer report, time-out or memory blow-up.
#   MOVIE_FUZZ_SECONDS=10 tools/ci.d/movie-fuzz.sh    a shorter run
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
seconds=${MOVIE_FUZZ_SECONDS:-60}
out=build-fuzz/movie
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

reader=(support/movie/bit_reader.cpp support/movie/bit_writer.cpp support/movie/inflate.cpp support/movie/swf_records.cpp
        support/movie/shape_reader.cpp support/movie/swf_reader.cpp support/movie/display_list.cpp)
writer=(support/movie/shape_builder.cpp support/movie/swf_writer.cpp
        tools/swfgen/logo.cpp tools/swfgen/stroke_font.cpp tools/swfgen/main.cpp)
flags=(-std=c++20 -O1 -g -I. -Wall -Wextra -Werror)

clang++ "${flags[@]}" "${reader[@]}" "${writer[@]}" -lz -o "$out/swfgen"
clang++ "${flags[@]}" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -fno-omit-frame-pointer "${reader[@]}" tests/movie/fuzz/swf_reader_fuzz.cpp -lz \
  -o "$out/swf_reader_fuzz"

"$out/swfgen" --corpus "$work/seeds"
mkdir -p "$work/corpus"
echo "movie-fuzz: ${seconds} s on $(ls "$work/seeds" | wc -l) seed movies"
# -rss_limit_mb and -timeout turn a memory blow-up or a hang into a failure.
"$out/swf_reader_fuzz" "$work/corpus" "$work/seeds" -max_total_time="$seconds" \
  -rss_limit_mb=1024 -timeout=10 -max_len=65536 -print_final_stats=1 \
  -artifact_prefix="$out/" 2>&1 | tail -n 60
echo "movie-fuzz: clean"

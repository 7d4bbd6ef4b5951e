#!/usr/bin/env bash
# Probes the logo movie with ffprobe (Debian's ffmpeg), whose demuxer recognises the file format
# and walks the tag stream of an uncompressed file. The probe checks the container only: ffmpeg
# decodes just embedded audio and video, which a logo has none of. Skipped (77) without ffprobe.
#   check_logo_with_ffprobe.sh LOGO.swf SWFGEN
set -euo pipefail
logo=$1
swfgen=$2
if ! command -v ffprobe >/dev/null; then
  echo "ffprobe not installed: skipped"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$swfgen" --corpus "$work"

probe() { ffprobe -v debug -hide_banner "$1" 2>&1 || true; }

for file in "$logo" "$work/logo-fws.swf"; do
  out=$(probe "$file")
  grep -q "Format swf probed" <<<"$out" || { echo "FAIL: $file not recognised"; echo "$out"; exit 1; }
done
grep -q "SWF compressed file detected" <<<"$(probe "$logo")" \
  || { echo "FAIL: compression of $logo not recognised"; exit 1; }

# In the uncompressed file ffprobe must walk every tag to the end of the file.
out=$(probe "$work/logo-fws.swf")
size=$(stat -c %s "$work/logo-fws.swf")
grep -q "bytes read:$size " <<<"$out" || { echo "FAIL: ffprobe stopped before the end"; echo "$out" | tail; exit 1; }
grep -q "Unknown tag: 0" <<<"$out" || { echo "FAIL: ffprobe did not reach the End tag"; exit 1; }
echo "ok: ffprobe recognises both variants and walks all $size bytes of the uncompressed one"

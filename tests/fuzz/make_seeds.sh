#!/usr/bin/env bash
# Seeds for the picture fuzzer: one small picture of each kind (the fuzzer's
# first byte is the side, so each seed starts with one byte before the picture).
set -euo pipefail
out=${1:?corpus folder}
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
convert-im6.q16 -size 40x30 gradient:red-blue "$tmp/a.ppm"
convert-im6.q16 -size 24x24 xc:none -fill green -draw "circle 12,12 12,4" "$tmp/clear.png"
cjpeg -quality 80 "$tmp/a.ppm" > "$tmp/base.jpg"
cjpeg -quality 80 -progressive "$tmp/a.ppm" > "$tmp/prog.jpg"
cjpeg -grayscale "$tmp/a.ppm" > "$tmp/gray.jpg"
cjpeg -arithmetic "$tmp/a.ppm" > "$tmp/arith.jpg"
convert-im6.q16 "$tmp/a.ppm" -colorspace CMYK "$tmp/cmyk.jpg"
convert-im6.q16 "$tmp/a.ppm" "$tmp/a.png"
convert-im6.q16 "$tmp/a.ppm" -interlace PNG "$tmp/interlaced.png"
convert-im6.q16 "$tmp/a.ppm" "$tmp/a.gif"
convert-im6.q16 -delay 10 "$tmp/a.ppm" "$tmp/clear.png" -loop 0 "$tmp/anim.gif"
convert-im6.q16 "$tmp/a.ppm" "$tmp/a.bmp"
convert-im6.q16 "$tmp/a.ppm" -type palette "BMP3:$tmp/pal.bmp"
convert-im6.q16 "$tmp/a.ppm" "$tmp/a.tif"
for f in base.jpg prog.jpg gray.jpg arith.jpg cmyk.jpg a.png interlaced.png clear.png a.gif anim.gif a.bmp pal.bmp a.tif; do
  { printf '\x03'; cat "$tmp/$f"; } > "$out/seed-$f"
done

#!/bin/sh
# Builds docs/pictures.png: every picture of assets/pictures at 4x, on a grey checkerboard
# so that transparent pixels show, each labelled with its name. Needs ImageMagick.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
font=/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# One tile per picture, in the order of the picture catalogue.
n=0
for name in window_icon play_area sunglasses cigarette halo egg_nest booklet bottle \
            wing_white_left wing_white_right wing_open_left wing_open_right \
            wing_folded_left wing_folded_right dove_raised dove_lowered cloud \
            fortune_board bottle_lavender; do
  size=$(convert "$root/assets/pictures/$name.xpm" -format '%[fx:w*4]x%[fx:h*4]' info:)
  convert -size "$size" tile:pattern:checkerboard -modulate 100,0 \
    \( "$root/assets/pictures/$name.xpm" -filter point -scale 400% \) -composite \
    -bordercolor '#404040' -border 1 \
    \( +size -font "$font" -pointsize 16 -background white label:"$name" \) \
    -background white -gravity center -append \
    -bordercolor white -border 8 "$tmp/$(printf %02d $n).png"
  n=$((n + 1))
done

# Rows of tiles, so the big play area gets a row of its own.
row() { out=$1; shift; set -- $(for i in "$@"; do printf '%s/%02d.png ' "$tmp" "$i"; done)
        convert -background white -gravity north "$@" +append "$tmp/$out"; }
row r1.png 0 2 3 4 5 6 7 18
row r2.png 8 9 10 11 12 13
row r3.png 14 15 16 17
row r4.png 1
mkdir -p "$root/docs"
convert -background white -gravity west "$tmp/r1.png" "$tmp/r2.png" "$tmp/r3.png" "$tmp/r4.png" \
  -append -depth 8 -strip -define png:exclude-chunks=date,time "$root/docs/pictures.png"

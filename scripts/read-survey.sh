#!/bin/bash
# Scales every picture given by 50-300 % with ImageMagick's filters (nearest,
# bilinear, triangle, bicubic, Lanczos), saves each copy again as JPEG at
# qualities 95-70 with 4:2:0 colour, and holds every copy to the reading of
# its original. Prints a line per picture, scale and filter: copies read as
# the original, copies with no board found, and the cells right / unread /
# wrong over all its copies, and the copies whose mine total from the counter
# falls short of the original's or passes it ("short"). Needs ImageMagick's convert and the default build.
# usage: scripts/read-survey.sh WORKDIR PICTURE...
set -eu
[ $# -ge 2 ] || { echo "usage: $0 WORKDIR PICTURE..." >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
survey=$root/build/default/tests/quibra_read_survey
convert=${CONVERT:-/usr/bin/convert}
work=$1
shift
mkdir -p "$work"
scales=${SCALES:-"50 54 67 75 90 110 125 150 175 200 225 250 300"}
filters=${FILTERS:-"point bilinear triangle catrom lanczos"}
qualities=${QUALITIES:-"95 90 85 80 75 70"}

# One copy per picture, scale and filter, and its JPEGs.
jobs=$work/jobs.txt
: >"$jobs"
for picture in "$@"; do
  name=$(basename "$picture" | sed 's/\.[a-z]*$//; s/@/_/g')
  for scale in $scales; do
    for filter in $filters; do
      echo "$picture $work/$name@$scale-$filter" >>"$jobs"
    done
  done
  # The original itself through JPEG.
  echo "$picture $work/$name@100-none" >>"$jobs"
done
make_copy() {
  picture=$1 out=$2
  scale=${out##*@}
  filter=${scale#*-}
  scale=${scale%-*}
  case $filter in
    none) "$convert" "$picture" "$out.png" ;;
    bilinear) "$convert" "$picture" -interpolate bilinear -interpolative-resize "$scale%" "$out.png" ;;
    *) "$convert" "$picture" -filter "$filter" -resize "$scale%" "$out.png" ;;
  esac
  for q in $qualities; do
    "$convert" "$out.png" -quality "$q" -sampling-factor 4:2:0 "$out-q$q.jpg"
  done
}
export convert qualities
export -f make_copy
xargs -P "$(nproc)" -L 1 bash -c 'make_copy "$@"' _ <"$jobs"

# Every copy against its original, one line per copy.
results=$work/results.tsv
: >"$results"
for picture in "$@"; do
  name=$(basename "$picture" | sed 's/\.[a-z]*$//; s/@/_/g')
  "$survey" "$picture" "$work/$name"@*.png "$work/$name"@*.jpg >>"$results"
done

# Grouped by picture, scale and filter (the PNG copy and its JPEGs together).
printf "%-64s %6s %5s %5s %5s %8s %7s %6s %5s\n" copy copies same none WRONG right unread wrong short
awk -F '\t' '
  {
    key = $1; sub(/.*\//, "", key); sub(/(-q[0-9]+)?\.(png|jpg)$/, "", key)
    copies[key]++; right[key] += $3; unread[key] += $4; wrong[key] += $5
    if ($6 == "same") same[key]++
    if ($2 != "board" && $2 != "lost") none[key]++
    if ($6 == "WRONG") bad[key]++
    if ($7 == "total-short") short[key]++
  }
  END {
    for (k in copies)
      printf "%-64s %6d %5d %5d %5d %8d %7d %6d %5d\n", k, copies[k], same[k], none[k], bad[k], right[k], unread[k], wrong[k], short[k]
  }' "$results" | sort -V | tee "$work/table.txt"
awk '{ for (i = 2; i <= 9; i++) t[i] += $i } END {
  printf "%-64s %6d %5d %5d %5d %8d %7d %6d %5d\n", "all", t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9] }' "$work/table.txt"

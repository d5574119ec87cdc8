# The bench's shared helpers for rows and spreads, sourced by its scripts.

row() { printf '%s|%s|%s|%s|%s\n' "$@"; }
verdict() { awk -v m="$1" -v t="$2" 'BEGIN {print (m <= t ? "ok" : "short")}'; }
# Median and range of numbers, one a line: "median min max".
spread() { sort -n | awk '{a[NR] = $1} END {m = NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2; printf "%.2f %.2f %.2f", m, a[1], a[NR]}'; }
# "median [min-max]" of a spread.
shown() { awk '{printf "%s [%s-%s]", $1, $2, $3}' <<<"$1"; }
# A row is ok when the median of its paired ratios is within the target; its range is shown beside.
spread_verdict() { awk -v s="$1" -v t="$2" 'BEGIN {split(s, r, " "); print (r[1] <= t ? "ok" : "short")}'; }
# Ratios of paired columns of two files, one a line.
ratios() { paste -d' ' "$1" "$2" | awk -v c="$3" '{split($0, f, " "); n = NF / 2; printf "%.3f\n", f[c] / f[n + c]}'; }

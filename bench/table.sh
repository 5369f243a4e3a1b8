# Shell functions for the benchmark scripts: the rows of the performance table. Source it.
#
#   table_row WHAT FIGURE GOAL COMMAND   one row: what is measured, the figure, the goal and the
#                                        command that reproduces it
#   not_measured WHAT GOAL COMMAND WHY   a row whose subject cannot be measured (yet), and why
#   median NUMBERS...                    the median of the numbers (the mean of the middle two
#                                        for an even count)

table_row() {
  printf '| %s | %s | %s | `%s` |\n' "$1" "$2" "$3" "$4"
}

not_measured() {
  printf '| %s | not measured: %s | %s | `%s` |\n' "$1" "$4" "$2" "$3"
}

median() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
    if (NR == 0) exit 1
    if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

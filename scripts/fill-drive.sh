#!/usr/bin/env bash
# Copies the files of a drive folder into another folder, only those it does not hold yet:
#   fill-drive.sh FROM TO
# A file is there already when TO holds one of the same name in any case (the program matches
# DOS names case-insensitively), so the user's own files are never replaced or doubled. TO is
# created when it does not exist. Prints the names it copied.
set -euo pipefail
from=$1
to=$2
mkdir -p "$to"
shopt -s nullglob nocasematch
held=()
for file in "$to"/*; do
  held+=("$(basename "$file")")
done
for file in "$from"/*; do
  [[ -f $file ]] || continue
  name=$(basename "$file")
  present=no
  for other in "${held[@]}"; do
    [[ $other == "$name" ]] && present=yes && break
  done
  [[ $present == yes ]] && continue
  cp -n -- "$file" "$to/$name"
  echo "$name"
done

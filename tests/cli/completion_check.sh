#!/usr/bin/env bash
# The bash completion made from `morivane-cli --help`: what it offers for each kind of word,
# asked the way bash asks it (COMP_WORDS, COMP_CWORD, then the function `complete` names).
#   completion_check.sh path/to/morivane-cli.bash
set -euo pipefail
completion=$1
here=$(mktemp -d)
trap 'rm -rf "$here"' EXIT
cd "$here"
mkdir sub
touch notes.txt nothing.md

# shellcheck source=/dev/null
source "$completion"
function=$(complete -p morivane-cli | sed -n 's/.*-F \([^ ]*\) morivane-cli$/\1/p')
[ -n "$function" ] || { echo "no completion function for morivane-cli: $(complete -p morivane-cli)"; exit 1; }

failed=0
# offers WORDS... :: EXPECTED: the sorted candidates for the command line WORDS (the last word is
# the one being completed) must be EXPECTED, one string.
offers() {
  local words=() expected
  while [ "$1" != "::" ]; do words+=("$1"); shift; done
  expected=$2
  COMP_WORDS=("${words[@]}")
  COMP_CWORD=$((${#words[@]} - 1))
  COMPREPLY=()
  "$function" morivane-cli "${words[-1]}" "${words[-2]:-}"
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd' ')
  if [ "$got" != "$expected" ]; then
    echo "FAIL: ${words[*]}|  offered: $got  expected: $expected"
    failed=1
  fi
}

all=$(printf '%s\n' -h --help --version -m --mode --keep-duplicates --keep-included -f --format \
  --encoding --segmenter -q --quiet -H --with-filename --no-filename -o --output --bom \
  --progress --no-progress --expressions --min-count --min-length --max-length --min-range \
  --match --context --boundaries --need-letter --stop-words --analysis --save-analysis \
  --scores --reference --sort --threads | sort | paste -sd' ')
offers morivane-cli -- :: "$(grep -o -- '--[^ ]*' <<<"$all" | paste -sd' ')"
offers morivane-cli - :: "$all"
offers morivane-cli --m :: "--match --max-length --min-count --min-length --min-range --mode"
offers morivane-cli --mode '' :: "0 1 2 3 ja other space zh"
offers morivane-cli -m s :: "space"
offers morivane-cli -f j :: "json"
offers morivane-cli --format '' :: "csv json tsv"
offers morivane-cli --segmenter '' :: "auto none"
offers morivane-cli --encoding utf-16 :: "utf-16be utf-16le"
offers morivane-cli --min-count '' :: ""
offers morivane-cli -o no :: "notes.txt nothing.md"
offers morivane-cli --keep-duplicates n :: "notes.txt nothing.md"
offers morivane-cli s :: "sub"
exit $failed

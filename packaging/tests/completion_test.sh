#!/usr/bin/env bash
# The bash completion of vyxcli: options from its --help, each option's fixed
# values (every "a|b|c" value list that --help shows), drive letters from the
# drive map, file names where a file is asked for.
#
# completion_test.sh VYXCLI COMPLETION_FILE
set -uo pipefail
vyxcli=$1
# shellcheck source=/dev/null
source "$2"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
# complete WORD...: the completions of the last word after vyxcli WORD...
complete_words() {
  COMP_WORDS=("$vyxcli" "$@")
  COMP_CWORD=$#
  COMPREPLY=()
  _vyxcli
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}
expect() {
  local want=$1
  shift
  local got
  got=$(complete_words "$@")
  [ "$got" = "$want" ] || fail "vyxcli $* -> '$got', want '$want'"
}

expect "--format" --form
expect "--no --no-found-line --no-subdirs --no-verbose --not --not83" --no
expect "csv json text" --format ""
expect "json" --format j
expect "contents name size" --pattern '*' --duplicates ""
expect "eq: gt: lt:" --size ""
expect "largest: newest: oldest: smallest:" --extreme ""
expect "" --text ""

# Every option --help lists completes.
help_options=$("$vyxcli" --help | sed -n -E 's/^  (-[^ ].*)$/\1/p' | sed -E 's/  .*//' |
  grep -oE -- '(^|, )--?[A-Za-z0-9][-A-Za-z0-9]*' | sed -E 's/^, //')
all=" $(complete_words "") "
for option in $help_options; do
  [[ $all == *" $option "* ]] || fail "option $option does not complete"
done

# After an option that takes a value ("--path TEXT", "--drive L"), no option
# names are offered: the next word is that value.
while read -r option; do
  got=$(complete_words "$option" "")
  [[ " $got " != *" --"* ]] || fail "vyxcli $option '' offers options: $got"
done < <("$vyxcli" --help | sed -n -E 's/^  (--[-a-z0-9]+) [^ -].*$/\1/p')

# Every fixed value list --help shows ("--opt a|b|c") completes its values.
while read -r option values; do
  want=$(tr '|' '\n' <<<"$values" | sed -E 's/:.*/:/; s/[^a-z:]//g' | sort | tr '\n' ' ' | sed 's/ $//')
  # --extreme smallest|...|newest:N: the count goes with every kind.
  if [[ $values == *":N" && $option == --extreme ]]; then want=$(sed -E 's/([a-z]+)( |$)/\1:\2/g; s/::/:/g' <<<"$want"); fi
  expect "$want" "$option" ""
done < <("$vyxcli" --help | sed -n -E 's/^  (--[-a-z0-9]+) ([a-z:A-Z0-9]+(\|[a-z:A-Z0-9,]+)+)( .*)?$/\1 \2/p')

# Drive letters come from the drive map in force.
VYX_DRIVES="C=/;E=/tmp;K=/" VYX_INI=/dev/null expect "C E K" --drive ""
tmp=$(mktemp -d)
printf '[VYX.0]\nDriveMap=C=/;Q=/tmp\n' >"$tmp/other.ini"
VYX_DRIVES= VYX_INI=/dev/null expect "C Q" --ini "$tmp/other.ini" --drive ""

# File names after --ini and as --print-file's second value.
touch "$tmp/report.pdf"
expect "$tmp/report.pdf" --print-list "$tmp/rep"
expect "$tmp/report.pdf" --print-file 'C:\a.txt' "$tmp/rep"
rm -rf "$tmp"

[ "$failures" -eq 0 ] || exit 1
echo "completion OK"

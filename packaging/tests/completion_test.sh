#!/usr/bin/env bash
# The completion of vyxcli. bash: options from its --help, each option's
# fixed values (every "a|b|c" value list that --help shows), drive letters
# from the drive map, file names where a file is asked for, directories for
# start paths (--path below the drive's root, --dir-report, --delete-dir,
# the words that are no option's value, everything after "--"), values after
# "--opt=". fish (when installed): the same through `complete -C`. zsh (when
# installed): the option descriptions it hands to _arguments, from --help.
#
# completion_test.sh VYXCLI BASH_COMPLETION ZSH_COMPLETION FISH_COMPLETION
set -uo pipefail
vyxcli=$1 zsh_file=$3 fish_file=$4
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
expect "--no --no-found-line --no-subdirs --no-undo --no-verbose --not --not83" --no
expect "csv json jsonl paths text" --format ""
expect "json jsonl" --format j
expect "contents name size" --pattern '*' --duplicates ""
expect "eq: gt: lt:" --size ""
expect "largest: newest: oldest: smallest:" --extreme ""
expect "" --text ""
expect "json jsonl" --format = j
expect "csv json jsonl paths text" --format =

# Every option --help lists completes.
help_options=$("$vyxcli" --help | sed -n -E 's/^  (-[^ ].*)$/\1/p' | sed -E 's/  .*//' |
  grep -oE -- '(^|, )--?[A-Za-z0-9][-A-Za-z0-9]*' | sed -E 's/^, //')
all=" $(complete_words "-") "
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
# expect_among WANT WORD...: every word of WANT is among the completions.
expect_among() {
  local want=$1 got value
  shift
  got=" $(complete_words "$@") "
  for value in $want; do
    [[ $got == *" $value "* ]] || fail "vyxcli $* -> '$got', lacks '$value'"
  done
}
while read -r option values; do
  want=$(tr '|' '\n' <<<"$values" | sed -E 's/:.*/:/; s/[^a-z:]//g' | sort | tr '\n' ' ' | sed 's/ $//')
  # --extreme smallest|...|newest:N: the count goes with every kind.
  if [[ $values == *":N" && $option == --extreme ]]; then want=$(sed -E 's/([a-z]+)( |$)/\1:\2/g; s/::/:/g' <<<"$want"); fi
  expect_among "$want" "$option" ""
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

# Start paths are directories (never files), from the working directory;
# --path's from the root of the --drive before it.
mkdir -p "$tmp/tree/alpha/deep" "$tmp/tree/beta" "$tmp/tree/-odd"
touch "$tmp/tree/gamma.txt" "$tmp/tree/alpha/file.txt"
cd "$tmp/tree" || exit 1
expect "-odd alpha beta" ""
expect "-odd alpha beta" --all ""
expect "alpha" --text foo a
expect "alpha/deep" --all alpha/
expect "-odd alpha beta" --dir-report ""
expect "alpha/deep" --delete-dir alpha/
expect "-odd" --all -- -
expect "-odd alpha beta" -- --all ""
VYX_DRIVES="C=$tmp/tree;D=/" VYX_INI=/dev/null expect "alpha/deep" --drive C --path alpha/
VYX_DRIVES="C=$tmp/tree;D=/" VYX_INI=/dev/null expect "-odd alpha beta" --drive C --path ""
expect "-odd alpha beta" --path ""
cd / || exit 1

# ---- fish: complete -C runs the completion of a command line ----
if command -v fish >/dev/null; then
  # fish_expect WANT LINE: the candidates of LINE (without descriptions).
  fish_expect() {
    local got
    got=$(cd "$tmp/tree" && PATH="$(dirname "$vyxcli"):$PATH" HOME="$tmp/home" \
      fish --no-config -c "source '$fish_file'; complete -C '$2'" 2>&1 | cut -f1 | sort | tr '\n' ' ' | sed 's/ $//')
    [ "$got" = "$1" ] || fail "fish: $2 -> '$got', want '$1'"
  }
  fish_expect "--format" "vyxcli --form"
  fish_expect "csv json jsonl paths text" "vyxcli --format "
  fish_expect "--format=json --format=jsonl" "vyxcli --format=j"
  fish_expect "eq: gt: lt:" "vyxcli --size "
  fish_expect "" "vyxcli --text "
  fish_expect "-odd/ alpha/ beta/" "vyxcli --all "
  fish_expect "alpha/deep/" "vyxcli --dir-report alpha/"
  fish_expect "-odd/" "vyxcli -- -"
  VYX_DRIVES="C=/;E=/tmp" VYX_INI=/dev/null fish_expect "C E" "vyxcli --drive "
  fish_options=" $(cd "$tmp/tree" && PATH="$(dirname "$vyxcli"):$PATH" \
    fish --no-config -c "source '$fish_file'; complete -C 'vyxcli -'" | cut -f1 | tr '\n' ' ') "
  for option in $help_options; do
    [[ $fish_options == *" $option "* ]] || fail "fish: option $option does not complete"
  done
else
  echo "fish is not installed: its completion is not tried"
fi

# ---- zsh: the option descriptions handed to _arguments ----
if command -v zsh >/dev/null; then
  # What _vyxcli hands to _arguments, one a line; its helpers stubbed.
  zsh_args=$(cd "$tmp/tree" && zsh -f -c '
    _arguments() { print -rl -- "$@" }
    _call_program() { shift; eval "$@" }
    words=("$1" ""); CURRENT=2
    source "$2"' zsh "$vyxcli" "$zsh_file" 2>&1)
  for wanted in '*--format=:format:(text json jsonl csv paths)' '*--path=:path:_directories' \
    '*--dir-report=:dir report:_directories' '*--delete-dir=:delete dir:_directories' '*--drive=:drive:_vyxcli_drives' \
    '*--ini=:ini:_files' '*--text=:text: ' '*--all' '*-q' '*:start path:_directories'; do
    grep -qxF -- "$wanted" <<<"$zsh_args" || fail "zsh: _arguments lacks $wanted: $zsh_args"
  done
  for option in $help_options; do
    grep -qE -- "^\*$option(=|:|\$)" <<<"$zsh_args" || fail "zsh: option $option is not handed to _arguments"
  done
  zsh_drives=$(VYX_DRIVES="C=/;E=/tmp" VYX_INI=/dev/null zsh -f -c '
    _arguments() { : }
    _describe() { print -rl -- "${(@P)${@[-1]}}" }
    _call_program() { shift; eval "$@" }
    words=("$1" --drive ""); CURRENT=3
    source "$2"; _vyxcli_drives' zsh "$vyxcli" "$zsh_file" 2>&1 | tr '\n' ' ')
  [ "$zsh_drives" = "C:/ E:/tmp " ] || fail "zsh: drives '$zsh_drives'"
else
  echo "zsh is not installed: its completion is not tried"
fi
rm -rf "$tmp"

[ "$failures" -eq 0 ] || exit 1
echo "completion OK"

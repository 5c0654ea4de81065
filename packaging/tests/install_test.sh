#!/usr/bin/env bash
# Installs the build directory into a temporary DESTDIR (nothing is built)
# and checks the installed copy: every file is there; the installed vyxcli,
# run from another working directory, writes what the build tree's writes,
# also after the installation has been moved elsewhere; it loads its
# printing module from the installation and keeps its profile under
# $XDG_CONFIG_HOME; completing its command line in bash, zsh and fish
# writes nothing to the home directory; the desktop entry and the metainfo
# validate, and the entry is named by the metainfo's id; the manual pages
# render without warnings, their DOS paths and examples as written, and
# vyxcli.1 holds every option of `vyxcli --help`; the icons have their sizes.
#
# install_test.sh BUILD_DIR EXPECTED_FILES BINDIR MANDIR DATADIR ICON_SIZES
# (EXPECTED_FILES and ICON_SIZES separated by ':', paths relative to the prefix)
set -euo pipefail
build=$1 expected=$2 bindir=$3 mandir=$4 datadir=$5 sizes=$6

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
work=$(mktemp -d "${TMPDIR:-/tmp}/vyx-install-XXXXXX")
trap 'rm -rf "$work"' EXIT

DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
prefix="$work/stage/usr"

# ---- the files ----
IFS=: read -r -a files <<<"$expected"
for f in "${files[@]}"; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
[ -x "$prefix/$bindir/vyxcli" ] || fail "vyxcli is not executable"
shopt -s nullglob
beside=("$prefix/$bindir"/*.so)
shopt -u nullglob
[ ${#beside[@]} -eq 0 ] || fail "a library was installed beside the programs: ${beside[*]}"

# Every installed program and library finds every library it links, the
# installation's own through the run path relative to its directory.
# check_links PREFIX LABEL
check_links() {
  local root=$1 label=$2 file missing
  for file in "$root/$bindir"/* "$root"/lib*/vyx/*.so "$root"/lib/*/vyx/*.so; do
    [ -f "$file" ] || continue
    missing=$(env -u LD_LIBRARY_PATH ldd "$file" 2>&1 | grep 'not found' || true)
    [ -z "$missing" ] || fail "$label: ${file#"$root"/} lacks: $missing"
  done
}
check_links "$prefix" "installed"

# ---- the installed vyxcli against the build tree's ----
tree="$work/tree"
mkdir -p "$tree/sub" "$tree/empty"
printf 'hello world\nsecond hello line\n' >"$tree/a.txt"
printf 'nothing\nhello\n' >"$tree/sub/B.TXT"
printf 'hello world\nsecond hello line\n' >"$tree/sub/a.txt"
printf 'hello\n' >"$tree/bad$(printf '\377')name.txt"
printf 'hello\n' >"$tree/new
line.txt"
printf 'no match\n' >"$tree/c.dat"
printf '[VYX.0]\n' >"$work/test.ini"

# run PROGRAM DIR ARGS...: PROGRAM run from DIR over the tree, without the
# overrides of the tests' environment; the report's run times left out.
run() {
  local program=$1 dir=$2
  shift 2
  mkdir -p "$dir"
  (cd "$dir" && env -u VYX_RESLIB -u VYX_PRINTLIB -u VYX_HOOKLIB VYX_INI="$work/test.ini" VYX_DRIVES="C=$tree" \
    "$program" --drive C --threads 1 "$@") | grep -v 'Runtime \(Start\|End\)'
}
searches=(
  "--pattern * --text hello --all"
  "--pattern *.txt --text hello --all --format csv"
  "--pattern * --size gt:0 --date after:1990-01-01"
  "--pattern * --duplicates contents"
  "--pattern * --extreme largest:3"
  "--pattern s* --dirs-only"
  "--dir-report C:\\"
  "--dir-report C:\\ --empty-only --format csv"
)
compare_with_build() {
  local installed=$1 label=$2 args
  for args in "${searches[@]}"; do
    # shellcheck disable=SC2086 # the arguments are words; the * is vyxcli's pattern
    set -f
    diff <(run "$build/bin/vyxcli" "$work/cwd-build" $args) <(run "$installed" "$work/cwd-installed" $args) >/dev/null ||
      fail "$label: output differs from the build tree's for: $args"
    set +f
  done
}
compare_with_build "$prefix/$bindir/vyxcli" "installed"
# The text search found the files (not an empty output twice).
run "$prefix/$bindir/vyxcli" "$work/cwd-installed" --pattern '*' --text hello | grep -qF 'C:\sub\B.TXT' ||
  fail "the installed vyxcli found nothing"

run "$prefix/$bindir/vyxcli" "$work/cwd-installed" --dir-report 'C:\' --empty-only | grep -qxF 'C:\empty' ||
  fail "the installed vyxcli's directory report found no empty directory"

# The command processor stand-in runs from the installation.
[ "$(cd "$work" && "$prefix/$bindir/vyxcmd" /C echo installed)" = installed ] ||
  fail "the installed vyxcmd does not run"

# The printing module comes from the installation's library directory.
run "$prefix/$bindir/vyxcli" "$work/cwd-installed" --pattern '*.txt' --print-list "$work/list.pdf" >/dev/null ||
  fail "the installed vyxcli cannot print"
head -c 5 "$work/list.pdf" | grep -q '%PDF-' || fail "no PDF was printed"

# The profile of an installed copy lives under XDG_CONFIG_HOME, even where
# the program directory can be written (as here).
mkdir -p "$work/config/vyx" "$work/home"
printf '[VYX.0]\nDriveMap=C=%s\n' "$tree" >"$work/config/vyx/VYX.INI"
drives=$(cd "$work" && env -u VYX_INI -u VYX_DRIVES XDG_CONFIG_HOME="$work/config" HOME="$work/home" \
  "$prefix/$bindir/vyxcli" --list-drives)
[ "$drives" = "C:	$tree" ] || fail "the installed copy did not read \$XDG_CONFIG_HOME/vyx/VYX.INI: $drives"
[ ! -e "$prefix/$bindir/VYX.INI" ] || fail "a profile appeared in the program directory"

# ---- completing a command line of the installed vyxcli never makes
# ~/.config/vyx (an installed copy makes it when it runs with its profile;
# the shells keep their own files there) ----
tab_home="$work/tab-home"
mkdir -p "$tab_home"
# complete_in SHELL ARGS...: the drive letters the completion of SHELL offers after
# "vyxcli --drive ", with the installed vyxcli first on PATH and an empty home.
complete_in() {
  local shell=$1
  shift
  (cd "$work" && env -u XDG_CONFIG_HOME -u VYX_INI HOME="$tab_home" VYX_DRIVES="C=/;E=$tree" \
    PATH="$prefix/$bindir:$PATH" "$shell" "$@")
}
shells=0
letters=$(complete_in bash -c '
  source "$1"
  COMP_WORDS=(vyxcli --drive ""); COMP_CWORD=2; _vyxcli; printf "%s " "${COMPREPLY[@]}"
  COMP_WORDS=(vyxcli --f); COMP_CWORD=1; _vyxcli' bash "$prefix/$datadir/bash-completion/completions/vyxcli")
[ "$letters" = "C E " ] || fail "bash completion of the installed vyxcli: '$letters'"
[ ! -e "$tab_home/.config/vyx" ] || fail "bash completion made ~/.config/vyx"
shells=$((shells + 1))
if command -v fish >/dev/null; then
  letters=$(complete_in fish --no-config -c "source '$prefix/$datadir/fish/vendor_completions.d/vyxcli.fish'
    complete -C 'vyxcli --drive '; complete -C 'vyxcli --f'" |
    cut -f1 | grep -v -- '^--' | tr '\n' ' ')
  [ "$letters" = "C E " ] || fail "fish completion of the installed vyxcli: '$letters'"
  [ ! -e "$tab_home/.config/vyx" ] || fail "fish completion made ~/.config/vyx"
  shells=$((shells + 1))
fi
if command -v zsh >/dev/null; then
  letters=$(complete_in zsh -f -c '
    _arguments() { : }
    _describe() { print -rn -- "${(@P)${@[-1]}} " }
    _call_program() { shift; eval "$@" }
    words=(vyxcli --drive ""); CURRENT=3
    source "$1"; _vyxcli_drives' zsh "$prefix/$datadir/zsh/vendor-completions/_vyxcli")
  [ "$letters" = "C:/ E:$tree " ] || fail "zsh completion of the installed vyxcli: '$letters'"
  [ ! -e "$tab_home/.config/vyx" ] || fail "zsh completion made ~/.config/vyx"
  shells=$((shells + 1))
fi
echo "completion in $shells shells: no ~/.config/vyx"

# ---- desktop entry and metainfo ----
metainfo=("$prefix/$datadir"/metainfo/*.metainfo.xml)
[ ${#metainfo[@]} -eq 1 ] || fail "${#metainfo[@]} metainfo files"
id=$(sed -n -E 's|.*<id>(.*)</id>.*|\1|p' "${metainfo[0]}")
[ "$(basename "${metainfo[0]}")" = "$id.metainfo.xml" ] || fail "the metainfo file is not named by its id $id"
desktop="$prefix/$datadir/applications/$id.desktop"
[ -f "$desktop" ] || fail "no desktop entry named by the metainfo's id: $id.desktop"
grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "${metainfo[0]}" ||
  fail "the metainfo launches another desktop entry than $id.desktop"
for element in '<metadata_license>[^<]' '<project_license>[^<]' '<url type="homepage">https://'; do
  grep -q "$element" "${metainfo[0]}" || fail "the metainfo has no $element"
done
desktop-file-validate "$desktop" || fail "desktop-file-validate"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "${metainfo[0]}" >/dev/null || fail "appstreamcli validate"
else
  echo "appstreamcli is not installed: the metainfo file is not validated"
fi

# ---- manual pages ----
for page in vyx vyxcli vyxcmd; do
  warnings=$(MANWIDTH=100 man --warnings --nh --nj -l "$prefix/$mandir/man1/$page.1.gz" 2>&1 >"$work/$page.txt")
  [ -z "$warnings" ] || fail "man -l $page.1: $warnings"
  warnings=$(zcat "$prefix/$mandir/man1/$page.1.gz" | groff -man -Tutf8 -ww -z 2>&1)
  [ -z "$warnings" ] || fail "groff -ww $page.1: $warnings"
  grep -q "^NAME" "$work/$page.txt" || fail "man -l $page.1 rendered no NAME section"
  # A DOS path renders as typed, never with blanks after its backslashes.
  ! grep -n ':\\ ' "$work/$page.txt" || fail "$page.1 renders a DOS path with a blank after a backslash"
done
grep -qF 'C:\home\me\notes.txt' "$work/vyxcli.txt" || fail "vyxcli.1 lacks the DOS path C:\home\me\notes.txt"
# Examples are verbatim: each command on its own line, as it is typed.
sed -E 's/^ +//' "$work/vyxcli.txt" >"$work/vyxcli.lines"
sed -E 's/^ +//' "$work/vyxcmd.txt" >"$work/vyxcmd.lines"
for example in \
  "vyxcli --format paths -0 --text foo src | xargs -0 wc -l" \
  "vyxcli --dir-report 'C:\home\me\projects' --empty-only --format json" \
  "vyxcli --extreme largest:10 --format csv /var/log"; do
  grep -qxF -- "$example" "$work/vyxcli.lines" || fail "vyxcli.1 lacks the example line: $example"
done
grep -qxF -- "vyxcmd /C 'C:\tmp\COPYPDF.CMD'" "$work/vyxcmd.lines" || fail "vyxcmd.1 lacks its example line"
for section in DRIVES ENVIRONMENT "EXIT STATUS" EXAMPLES "OUTPUT FORMATS"; do
  grep -q "^$section" "$work/vyxcli.txt" || fail "vyxcli.1 has no $section section"
done
for variable in VYX_DRIVES VYX_INI VYX_CONFIG_SYS VYX_TERMINAL; do
  grep -q "$variable" "$work/vyxcli.txt" || fail "vyxcli.1 does not describe $variable"
  grep -q "$variable" "$work/vyx.txt" || fail "vyx.1 does not describe $variable"
done
options=$("$build/bin/vyxcli" --help | sed -n -E 's/^  (-[^ ].*)$/\1/p' | sed -E 's/  .*//' |
  grep -oE -- '(^|, )--?[A-Za-z0-9][-A-Za-z0-9]*' | sed -E 's/^, //')
[ -n "$options" ] || fail "no option found in vyxcli --help"
for option in $options; do
  grep -qF -- "$option" "$work/vyxcli.txt" || fail "vyxcli.1 does not describe $option"
done

# ---- icons ----
IFS=: read -r -a icon_sizes <<<"$sizes"
for size in "${icon_sizes[@]}"; do
  png="$prefix/$datadir/icons/hicolor/${size}x${size}/apps/vyx.png"
  # The PNG signature, then the IHDR chunk's width and height (big-endian).
  header=$(od -An -tx1 -N24 "$png" | tr -d ' \n')
  [ "${header:0:16}" = "89504e470d0a1a0a" ] || fail "$png is no PNG"
  [ $((16#${header:32:8})) -eq "$size" ] && [ $((16#${header:40:8})) -eq "$size" ] ||
    fail "$png is not $size x $size"
done
grep -q '<svg' "$prefix/$datadir/icons/hicolor/scalable/apps/vyx.svg" || fail "vyx.svg is no SVG image"

# ---- the installation moved elsewhere as a whole ----
mv "$work/stage/usr" "$work/moved"
check_links "$work/moved" "moved installation"
compare_with_build "$work/moved/$bindir/vyxcli" "moved installation"
run "$work/moved/$bindir/vyxcli" "$work/cwd-installed" --pattern '*.txt' --print-list "$work/moved.pdf" >/dev/null ||
  fail "the moved installation cannot print"

echo "installed copy OK"

# fish completion for vyxcli
#
# The options come from `vyxcli --help`, so an option added to the program
# completes without a change here; the options below add their values:
# fixed value lists, drive letters from `vyxcli --list-drives` (the drive
# map in force), directories and files. Start paths complete as directories.
# Completing never writes anything: with a profile that is not there yet
# vyxcli reads none (VYX_INI=/dev/null), so Tab never makes ~/.config/vyx.

# The option column of the option lines of --help, one option a line, with
# " VALUE" behind an option that takes one ("--drive L", "--quiet", "-q").
function __vyxcli_help_options
    command vyxcli --help 2>/dev/null | string match -r -- '^  -\S.*' | string replace -r '^  (\S.*?)(  .*)?$' '$1' |
        string split ', '
end

# The profile vyxcli reads: --ini on the line, else VYX_INI, else the one in
# the configuration directory; /dev/null when it is not there.
function __vyxcli_profile
    set -l words (commandline -opc)
    set -l profile
    set -l i (contains -i -- --ini $words)
    and set profile $words[(math $i + 1)]
    if test -z "$profile"
        if set -q VYX_INI; and test -n "$VYX_INI"
            set profile $VYX_INI
        else if set -q XDG_CONFIG_HOME; and test -n "$XDG_CONFIG_HOME"
            set profile $XDG_CONFIG_HOME/vyx/VYX.INI
        else
            set profile $HOME/.config/vyx/VYX.INI
        end
    end
    test -e "$profile"; or set profile /dev/null
    echo $profile
end

function __vyxcli_drives
    VYX_INI=(__vyxcli_profile) command vyxcli --list-drives 2>/dev/null | string replace -r '^(.):\t(.*)$' '$1\t$2'
end

# True when the word being completed is a start path: after "--", or not an
# option's value.
function __vyxcli_start_path
    set -l words (commandline -opc)
    contains -- -- $words; and return 0
    set -l current (commandline -ct)
    string match -q -- '-*' $current; and return 1
    set -l previous $words[-1]
    string match -q -- '-*' $previous; or return 0
    # An option that takes a value wants it next.
    for option in (__vyxcli_help_options)
        set -l name (string split -m1 ' ' -- $option)
        if test "$name[1]" = "$previous"
            test (count $name) -eq 1
            return
        end
    end
    return 0
end

set -l __vyxcli_special format duplicates date-kind schedule extreme size date drive env in-path config-check ini print-list config-write path dir-report delete-dir

complete -c vyxcli -f
complete -c vyxcli -n __vyxcli_start_path -a '(__fish_complete_directories (commandline -ct))'
for option in (__vyxcli_help_options)
    set -l words (string split ' ' -- $option)
    set -l name $words[1]
    if string match -q -- '--*' $name
        set name (string sub -s 3 -- $name)
        contains -- $name $__vyxcli_special; and continue
        if test (count $words) -gt 1
            complete -c vyxcli -l $name -x
        else
            complete -c vyxcli -l $name
        end
    else
        complete -c vyxcli -s (string sub -s 2 -- $name)
    end
end

complete -c vyxcli -l format -x -a 'text json jsonl csv paths' -d 'output format'
complete -c vyxcli -l duplicates -x -a 'name size contents' -d 'what duplicates share'
complete -c vyxcli -l date-kind -x -a 'write access creation' -d 'which date'
complete -c vyxcli -l schedule -x -a 'memory count' -d 'how text searches are admitted'
complete -c vyxcli -l extreme -x -a 'smallest: largest: oldest: newest:' -d 'the N extreme files'
complete -c vyxcli -l size -x -a 'eq: gt: lt:' -d 'file size'
complete -c vyxcli -l date -x -a 'on: after: before: between:' -d 'file date'
complete -c vyxcli -l drive -x -a '(__vyxcli_drives)' -d 'drive letter'
complete -c vyxcli -l env -x -a '(set -nx)' -d 'environment variable'
complete -c vyxcli -l in-path -x -a 'PATH LIBPATH LD_LIBRARY_PATH HELP DPATH'
complete -c vyxcli -l config-check -x -a 'PATH LIBPATH LD_LIBRARY_PATH HELP DPATH'
complete -c vyxcli -l ini -r -F -d 'profile file'
complete -c vyxcli -l print-list -r -F -d 'PDF file'
complete -c vyxcli -l config-write -r -F -d 'file'
complete -c vyxcli -l path -x -a '(__fish_complete_directories (commandline -ct))' -d 'start directory'
complete -c vyxcli -l dir-report -x -a '(__fish_complete_directories (commandline -ct))' -d 'directory'
complete -c vyxcli -l delete-dir -x -a '(__fish_complete_directories (commandline -ct))' -d 'directory'

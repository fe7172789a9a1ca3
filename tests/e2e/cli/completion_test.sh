#!/usr/bin/env bash
# A shell completion made from the command table, loaded in the real shell as that shell loads
# it (bash: sourced as bash-completion does; zsh: found on fpath by compinit and completed
# with Tab; fish: sourced, then asked with `complete -C`): it offers every command r8ctl's help
# lists, the options of the command being typed and the words its arguments take.
#   completion_test.sh bash|zsh|fish R8CTL COMPLETION_FILE
set -u
shell=$1
r8ctl=$(readlink -f "$2")
completion=$(readlink -f "$3")
here=$(cd "$(dirname "$0")" && pwd)
command -v "$shell" > /dev/null || { echo "$shell is not installed" >&2; exit 77; }
[ -f "$completion" ] || { echo "no completion file $completion" >&2; exit 1; }
# File names never come into it: completion runs in an empty folder.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/empty" && cd "$work/empty" || exit 1

# The words of a line (the last one being typed) -> the candidates, sorted, on one line.
case $shell in
bash)
    source "$completion"
    candidates() {
        COMP_WORDS=("$@")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        COMPREPLY=()
        _r8ctl
        printf '%s\n' "${COMPREPLY[@]}"
    }
    ;;
zsh)
    [ "$(basename "$completion")" = _r8ctl ] || { echo "zsh needs the file named _r8ctl" >&2; exit 1; }
    candidates() {
        timeout 20 zsh -f "$here/zsh_complete.zsh" "$(dirname "$completion")" "$work/zcompdump" "$*"
    }
    ;;
fish)
    candidates() {
        timeout 20 fish --no-config -c 'source $argv[1]; complete -C $argv[2]' "$completion" "$*" |
            cut -f1
    }
    ;;
*)
    echo "unknown shell $shell" >&2
    exit 1
    ;;
esac
complete_line() { candidates "$@" | sed '/^$/d' | sort -u | tr '\n' ' ' | sed 's/ $//'; }

fail=0
expect() {
    local want got
    want=$(tr ' ' '\n' <<< "$1" | sort -u | tr '\n' ' ' | sed 's/ $//')
    shift
    got=$(complete_line "$@")
    if [ "$got" != "$want" ]; then
        echo "$shell completion of '$*': got '$got', want '$want'" >&2
        fail=1
    fi
}
commands=$("$r8ctl" --help | sed -n '/^Commands:/,/^$/p' | awk '/^  [^ ]/ {print $1}')
[ -n "$commands" ] || { echo "no commands in r8ctl --help" >&2; exit 1; }
expect "$commands help" r8ctl ''
expect "list light" r8ctl li
expect "--speed" r8ctl light --sp
expect "off static breathing neon" r8ctl light ''
expect "0 1 2 3 4 5 6 7" r8ctl -j light neon --speed ''
expect "125 250 500 1000" r8ctl --device 2 rate ''
expect "--json" r8ctl dump --js
expect "light stage" r8ctl color ''
expect "$commands" r8ctl help ''
expect "switch export import" r8ctl profile ''
expect "1 2 3 4 5 6 7 8 9 10" r8ctl profile switch ''
expect "1 2 3 4 5 6 7 8 9 10" r8ctl --trace t.jsonl profile import ''
expect "on off" r8ctl reapply ''
expect "--no-save" r8ctl rate --no-s
expect "diff doctor dpi dump" r8ctl d
exit $fail

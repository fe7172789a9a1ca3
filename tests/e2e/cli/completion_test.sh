#!/usr/bin/env bash
# The bash completion made from the command table, sourced as bash-completion sources it: it
# offers every command r8ctl's help lists, the options of the command being typed and the
# words its arguments take.
set -u
r8ctl=$1
completion=$2
source "$completion"
fail=0
complete_line() {
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _r8ctl
    echo "${COMPREPLY[*]}"
}
expect() {
    local want=$1; shift
    local got
    got=$(complete_line "$@")
    if [ "$got" != "$want" ]; then
        echo "completion of '$*': got '$got', want '$want'" >&2
        fail=1
    fi
}
commands=$("$r8ctl" --help | sed -n '/^Commands:/,/^$/p' | awk '/^  [^ ]/ {print $1}')
[ -n "$commands" ] || { echo "no commands in r8ctl --help" >&2; exit 1; }
offered=" $(complete_line r8ctl '') "
for c in $commands help; do
    case $offered in *" $c "*) ;; *) echo "'$c' is not offered" >&2; fail=1 ;; esac
done
expect "list light" r8ctl li
expect "--speed" r8ctl light --sp
expect "off static breathing neon" r8ctl light ''
expect "0 1 2 3 4 5 6 7" r8ctl -j light neon --speed ''
expect "125 250 500 1000" r8ctl --device 2 rate ''
expect "--json" r8ctl dump --js
expect "light stage" r8ctl color ''
exit $fail

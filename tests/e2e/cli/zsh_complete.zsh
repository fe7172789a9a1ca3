# Completes a command line in an interactive zsh, as a user's Tab would, and prints each
# candidate zsh offers for the word, one a line.
#   zsh -f zsh_complete.zsh FOLDER_OF__r8ctl DUMP_FILE 'r8ctl light '
# The first run writes compinit's dump file, which makes the later ones quick.
zmodload zsh/zpty || exit 2
zpty z zsh -f -i
zpty -w z "fpath=(${(q)1} \$fpath); autoload -Uz compinit; compinit -u -d ${(q)2}"
# Every candidate that reaches compadd and matches the word is printed between control
# characters, which the terminal's echo of these lines never holds; so is the end.
zpty -w z 'compadd() {
    if (( ${@[(I)-[OAD]]} )); then builtin compadd "$@"; return; fi
    local -a hits; builtin compadd -O hits "$@"
    local h; for h in $hits; do print -rn -- $'\''\x02'\''$h$'\''\x03'\''; done
    builtin compadd "$@"
}'
zpty -w z 'r8_done() { print -rn -- $'\''\x04'\''; exit }'
zpty -w z 'comppostfuncs=(r8_done)'
zpty -w z "$3"$'\t'
out=
while zpty -r z chunk; do
    out+=$chunk
    [[ $out == *$'\x04'* ]] && break
done
out=${out%%$'\x04'*}
local -a candidates
while [[ $out == *$'\x02'*$'\x03'* ]]; do
    out=${out#*$'\x02'}
    candidates+=("${out%%$'\x03'*}")
    out=${out#*$'\x03'}
done
print -rl -- "${(@u)candidates}"

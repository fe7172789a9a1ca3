#!/bin/sh
# The libraries a program loads (ldd: the whole tree, not only its own needs) hold Qt Core and
# no Qt Widgets.
program=$1
libraries=$(ldd "$program") || { echo "ldd $program failed" >&2; exit 1; }
case $libraries in
*libQt6Core.so*) ;;
*) echo "no Qt Core among the libraries of $program: the listing is not what it seems" >&2; exit 1 ;;
esac
if printf '%s\n' "$libraries" | grep libQt6Widgets; then
    echo "$program loads Qt Widgets" >&2
    exit 1
fi
exit 0

#!/usr/bin/env bash
# The agent as a user meets it from the package: the package's files laid over /usr, a systemd
# user manager, `systemctl --user enable --now r8config-agent.service`, two windows under a real
# window manager and the simulated mouse. Checks that the unit is off until enabled, that the
# enabled agent switches the mouse's profile when the window in front changes, and that
# `disable --now` stops it cleanly.
# Everything happens in a mount namespace of its own (systemd's marker folder, the overlay on
# /usr), so the machine itself is left as it was.
# Usage: agent_service_test.sh PACKAGE.deb PRELOAD.so
set -euo pipefail
deb=$(realpath "$1") preload=$(realpath "$2")

if [ "${R8_AGENT_NS:-}" != 1 ]; then
  if [ "$(id -u)" = 0 ]; then
    exec env R8_AGENT_NS=1 unshare --mount --propagation private bash "$0" "$deb" "$preload"
  fi
  exec env R8_AGENT_NS=1 unshare --user --map-root-user --mount --propagation private \
    bash "$0" "$deb" "$preload"
fi

tmp=$(mktemp -d)
pids=()
cleanup() {
  systemctl --user stop r8config-agent.service >/dev/null 2>&1 || true
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "agent service: $*" >&2; [ -f "$tmp/manager.log" ] && tail -20 "$tmp/manager.log" >&2; exit 1; }

dpkg-deb -x "$deb" "$tmp/root"
mkdir -p /run/systemd
mount -t tmpfs tmpfs /run/systemd
mkdir /run/systemd/system # a user manager runs only where systemd booted the system
mount -t overlay overlay -o "lowerdir=$tmp/root/usr:/usr" /usr
[ -x /usr/bin/r8ctl ] && [ -f /usr/lib/systemd/user/r8config-agent.service ] ||
  fail "the package's r8ctl or unit is not in place"

mkdir -m 700 "$tmp/run"
export XDG_RUNTIME_DIR=$tmp/run XDG_DATA_HOME=$tmp/data XDG_CONFIG_HOME=$tmp/config
/lib/systemd/systemd --user >"$tmp/manager.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  [ "$(systemctl --user is-system-running 2>/dev/null)" = running ] && break
  sleep 0.1
done
[ "$(systemctl --user is-system-running 2>/dev/null)" = running ] || fail "no user manager"

verify=$(systemd-analyze --user verify /usr/lib/systemd/user/r8config-agent.service 2>&1) ||
  fail "systemd-analyze: $verify"
[ -z "$verify" ] || fail "systemd-analyze: $verify"
[ "$(systemctl --user is-enabled r8config-agent.service 2>&1)" = disabled ] ||
  fail "the unit is not off until enabled: $(systemctl --user is-enabled r8config-agent.service 2>&1)"
[ "$(systemctl --user is-active r8config-agent.service 2>&1)" = inactive ] ||
  fail "the agent runs before it was enabled"

# A desktop: Xvfb with openbox and two windows of different WM_CLASS.
Xvfb -displayfd 9 -screen 0 800x600x24 -nolisten tcp 9>"$tmp/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=:$(tr -d '\n' <"$tmp/display")
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
xmessage -name r8-alpha alpha >/dev/null 2>&1 &
pids+=($!)
xmessage -name r8-beta beta >/dev/null 2>&1 &
pids+=($!)

# The simulated mouse, shared by every process given the same file.
echo mouse >"$tmp/devices"
sim=(LD_PRELOAD="$preload" R8SIM_DEVICES="@$tmp/devices" R8SIM_SHARED="$tmp/mouse.shared"
     R8SIM_STATE="$tmp/state.json" R8_DEVICE_LOCK="$tmp/device.lock")
r8ctl() { env "${sim[@]}" /usr/bin/r8ctl "$@"; }
rate() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["mouse"]["reportRate"])' "$tmp/state.json"; }

r8ctl profile >/dev/null
for n in 2 3 4 5 6 7 8 9 10; do
  [ -f "$XDG_DATA_HOME/r8config/setting/p$n.bin" ] ||
    cp "$XDG_DATA_HOME/r8config/setting/p1.bin" "$XDG_DATA_HOME/r8config/setting/p$n.bin"
done
r8ctl profile switch 2 >/dev/null && r8ctl rate 250 >/dev/null
rate_250=$(rate)
r8ctl profile switch 1 >/dev/null && r8ctl rate 1000 >/dev/null
r8ctl rules add r8-alpha 1 && r8ctl rules add r8-beta 2 && r8ctl rules on

rate_1000=$(rate)

systemctl --user set-environment DISPLAY="$DISPLAY" XDG_DATA_HOME="$XDG_DATA_HOME" \
  XDG_CONFIG_HOME="$XDG_CONFIG_HOME" "${sim[@]}"
systemctl --user enable --now r8config-agent.service 2>/dev/null ||
  fail "enable --now failed: $(systemctl --user status r8config-agent.service 2>&1 | tail -5)"
[ "$(systemctl --user is-enabled r8config-agent.service)" = enabled ] || fail "not enabled"
for _ in $(seq 100); do [ -f "$XDG_RUNTIME_DIR/r8config-agent.json" ] && break; sleep 0.1; done
[ "$(systemctl --user is-active r8config-agent.service)" = active ] ||
  fail "the agent is not running: $(systemctl --user status r8config-agent.service 2>&1 | tail -5)"

switch_to() {
  xdotool search --classname "$1" | head -1 | xargs xdotool windowactivate
  for _ in $(seq 50); do
    [ "$(rate)" = "$2" ] && return 0
    sleep 0.1
  done
  fail "the mouse did not take the profile of $1: $(cat "$XDG_RUNTIME_DIR/r8config-agent.json")"
}
switch_to r8-beta "$rate_250"
switch_to r8-alpha "$rate_1000"
r8ctl rules | grep -q "^agent: running, x11 following" || fail "r8ctl rules: $(r8ctl rules)"

systemctl --user disable --now r8config-agent.service 2>/dev/null
[ "$(systemctl --user is-active r8config-agent.service)" = inactive ] || fail "still running"
[ ! -e "$XDG_RUNTIME_DIR/r8config-agent.json" ] || fail "the agent left its state behind"
status=$(systemctl --user show -p ExecMainStatus --value r8config-agent.service)
[ "$status" = 0 ] || fail "the agent ended with status $status"
grep -q '"violations":\[\]' "$tmp/state.json" || fail "protocol violations: $(cat "$tmp/state.json")"
echo "agent service: enabled, switched the mouse on focus changes, stopped cleanly"

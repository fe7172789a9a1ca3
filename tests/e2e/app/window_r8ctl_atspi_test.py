#!/usr/bin/python3
"""The window and r8ctl together on one simulated mouse, as a user with a script meets them.

Runs r8config under a private Xvfb and r8ctl beside it, both with the simulated R8 preloaded
and sharing one simulated mouse (R8SIM_SHARED) and one device lock, and reads the window through
AT-SPI (CTest starts it under dbus-run-session). Checks:
1. r8ctl changes the report rate: the open sensor page shows the new rate;
2. the window saves everything ("Saved to mouse" beside ALL SAVE): r8ctl diff lists nothing;
3. a mouse that answers but keeps its old value: the window says "The mouse holds a different
   value" and r8ctl exits with status 8;
4. r8ctl changes the mouse without recording, the mouse is unplugged and plugged in again: the
   window sends the profile again and says so, and r8ctl diff lists nothing.
The simulated mouse must see no protocol violation, and the window prints no QML warning.

Usage: window_r8ctl_atspi_test.py R8CONFIG PRELOAD [SCREENSHOT_DIR]
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

from atspi_tools import check, do_action, failures, find_app, wait_for, walk

PROGRAM, PRELOAD = sys.argv[1], sys.argv[2]
SHOTS = sys.argv[3] if len(sys.argv) > 3 else None
DIFFERENT = 8  # r8ctl's exit status when the mouse holds a different value












def named(app, role, name):
    for a in walk(app, []):
        if a.getRole() == role and a.name == name:
            return a
    return None


def texts(app):
    return [a.name for a in walk(app, []) if a.getRole() in
            (pyatspi.ROLE_STATIC, pyatspi.ROLE_LABEL, pyatspi.ROLE_TEXT) and a.name]


def checked(acc):
    return acc is not None and acc.getState().contains(pyatspi.STATE_CHECKED)




def click(acc):
    """A click in the middle of the control, as a user's pointer makes it."""
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(e.x + e.width // 2), str(e.y + e.height // 2),
                    "sleep", "0.1", "click", "1"], timeout=30)
    time.sleep(0.3)


def rate_buttons(app):
    """The report-rate cells of the sensor page: radio buttons named by their rate."""
    return [a for a in walk(app, []) if a.getRole() == pyatspi.ROLE_RADIO_BUTTON
            and re.fullmatch(r"\d+\s*Hz", a.name.strip())
            and int(re.match(r"\d+", a.name.strip()).group()) in (125, 250, 500, 1000)]


def shown_rate(app):
    for a in rate_buttons(app):
        if checked(a):
            return int(re.match(r"\d+", a.name.strip()).group())
    return None


class Session:
    def __init__(self):
        self.tmp = tempfile.mkdtemp(prefix="r8-together-")
        self.folder = os.path.join(self.tmp, "program")
        shutil.copytree(os.path.dirname(PROGRAM), self.folder, symlinks=True)
        settings = os.path.join(self.folder, "modules", "setting")
        for name in os.listdir(settings):
            if re.fullmatch(r"p\d+\.bin|apConfig\.bin", name):
                os.remove(os.path.join(settings, name))
        self.devices = os.path.join(self.tmp, "devices")
        self.fault = os.path.join(self.tmp, "fault")
        self.write(self.devices, "mouse")
        self.write(self.fault, "none")
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x800x24", "-noreset",
             "-nolisten", "tcp"], pass_fds=(write_fd,), stderr=subprocess.DEVNULL)
        os.close(write_fd)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_fd, 16)
            if not chunk:
                raise SystemExit("Xvfb did not start")
            number += chunk
        os.close(read_fd)
        self.display = ":" + number.decode().strip()
        os.environ["DISPLAY"] = self.display
        self.env = dict(os.environ)
        self.env.update({
            "LD_PRELOAD": PRELOAD, "R8SIM_DEVICES": "@" + self.devices,
            "R8SIM_FAULT": "@" + self.fault,
            "R8SIM_SHARED": os.path.join(self.tmp, "mouse.shared"),
            "R8SIM_STATE": os.path.join(self.tmp, "state.json"),
            "R8_DEVICE_LOCK": os.path.join(self.tmp, "device.lock"),
            "QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8", "TMPDIR": self.tmp,
        })
        for key in ("XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE", "WAYLAND_DISPLAY"):
            self.env.pop(key, None)
        self.log = open(os.path.join(self.tmp, "program.log"), "w+")
        self.program = subprocess.Popen([os.path.join(self.folder, "r8config")], env=self.env,
                                        stdout=self.log, stderr=subprocess.STDOUT)

    @staticmethod
    def write(path, text):
        with open(path + ".new", "w") as f:
            f.write(text + "\n")
        os.replace(path + ".new", path)

    def r8ctl(self, *args):
        env = dict(self.env)
        env["QT_QPA_PLATFORM"] = "offscreen"
        done = subprocess.run([os.path.join(self.folder, "r8ctl")] + list(args), env=env,
                              capture_output=True, text=True, timeout=60)
        print("r8ctl %s -> %d %s%s" % (" ".join(args), done.returncode, done.stdout.strip(),
                                       done.stderr.strip()), flush=True)
        return done

    def violations(self):
        try:
            with open(self.env["R8SIM_STATE"]) as f:
                return json.load(f).get("violations", [])
        except (OSError, ValueError):
            return []

    def shot(self, name):
        if SHOTS:
            os.makedirs(SHOTS, exist_ok=True)
            subprocess.run(["import", "-display", self.display, "-window", "root",
                            os.path.join(SHOTS, name + ".png")], timeout=30)

    def output(self):
        self.log.flush()
        self.log.seek(0)
        return self.log.read()

    def close(self):
        for p in (self.program, self.xvfb):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
        shutil.rmtree(self.tmp, ignore_errors=True)


def outcome(app, prefix):
    return next((t for t in texts(app) if t.startswith(prefix)), None)


def run(s):
    app = wait_for(find_app, 30, "the program on the accessibility bus")
    wait_for(lambda: named(app, pyatspi.ROLE_PAGE_TAB, "SENSOR"), 30, "the page tabs")
    time.sleep(1.5)  # the entry animation settles
    do_action(named(app, pyatspi.ROLE_PAGE_TAB, "SENSOR"))
    try:
        wait_for(lambda: len(rate_buttons(app)) == 4, 15, "the sensor page's report rates")
    except SystemExit:
        print("radio buttons shown:", [a.name for a in walk(app, [])
                                       if a.getRole() == pyatspi.ROLE_RADIO_BUTTON])
        s.shot("0-no-rates")
        raise
    time.sleep(1.0)

    # 1. r8ctl changes a value: the open page shows it.
    before = shown_rate(app)
    target = 250 if before != 250 else 500
    started = time.monotonic()
    check(s.r8ctl("rate", str(target)).returncode == 0, "r8ctl rate %d" % target)
    wait_for(lambda: shown_rate(app) == target, 10, "the page to show %d Hz" % target)
    print("the page showed r8ctl's rate %.2f s after r8ctl started" % (
        time.monotonic() - started), flush=True)
    s.shot("1-rate-from-r8ctl")

    # 2. The window saves everything: the mouse and the profile agree.
    do_action(wait_for(lambda: named(app, pyatspi.ROLE_PUSH_BUTTON, "ALL SAVE"), 10, "ALL SAVE"))
    shown = wait_for(lambda: outcome(app, "Saved to mouse"), 20, "Saved to mouse")
    check(shown is not None, "the window says the save reached the mouse")
    s.shot("2-saved")
    diff = s.r8ctl("diff")
    check(diff.returncode == 0 and diff.stdout.strip() == "",
          "r8ctl diff lists nothing after ALL SAVE: %r" % diff.stdout)

    # 3. A mouse that answers but keeps its old value.
    s.write(s.fault, "keeps_old")
    s.r8ctl("list")  # the simulation reads its fault file when a program looks for the mouse
    other = next(b for b in rate_buttons(app)
                 if int(re.match(r"\d+", b.name).group()) not in (target,))
    time.sleep(2.5)  # ALL SAVE keeps the window's controls locked for two seconds
    click(other)
    wait_for(lambda: shown_rate(app) != target, 5, "the page to take the user's rate")
    do_action(named(app, pyatspi.ROLE_PUSH_BUTTON, "ALL SAVE"))
    try:
        wait_for(lambda: outcome(app, "The mouse holds a different value"), 20,
                 "The mouse holds a different value")
    except SystemExit:
        print("texts:", texts(app), "rate shown", shown_rate(app))
        s.shot("3-failed")
        raise
    s.shot("3-kept-old")
    kept = s.r8ctl("rate", "1000" if target != 1000 else "500")
    check(kept.returncode == DIFFERENT, "r8ctl exits %d when the mouse keeps its value (%d)" % (
        DIFFERENT, kept.returncode))
    check("different value" in kept.stderr, "r8ctl says so: %r" % kept.stderr)
    s.write(s.fault, "none")
    s.r8ctl("list")
    # The profile now holds what the window and r8ctl recorded: send it, so they agree again.
    do_action(named(app, pyatspi.ROLE_PUSH_BUTTON, "ALL SAVE"))
    wait_for(lambda: outcome(app, "Saved to mouse"), 20, "Saved to mouse again")

    # 4. The mouse loses a setting, goes away and comes back: the window restores it.
    check(s.r8ctl("--no-save", "rate", "125").returncode == 0, "r8ctl --no-save rate 125")
    check(s.r8ctl("diff").returncode == DIFFERENT, "the mouse now differs from the profile")
    s.write(s.devices, "none")
    time.sleep(3)
    s.write(s.devices, "mouse")
    wait_for(lambda: outcome(app, "Settings sent to the mouse again"), 30,
             "the window's notice of the re-sent profile")
    s.shot("4-returned")
    restored = wait_for(lambda: s.r8ctl("diff").returncode == 0, 30,
                        "the mouse to hold the profile again")
    check(restored, "r8ctl diff lists nothing after the mouse returned")
    check(not s.violations(), "the simulated mouse saw no violation: %s" % s.violations())


def main():
    s = Session()
    try:
        run(s)
    finally:
        out = s.output()
        warnings = [l for l in out.splitlines() if re.search(
            r"\.qml:\d+|Binding loop|TypeError|ReferenceError", l)]
        check(not warnings, "QML warnings: %s" % warnings)
        s.close()
    if failures:
        print("%d failure(s)" % len(failures))
        sys.exit(1)
    print("all checks passed")


if __name__ == "__main__":
    main()

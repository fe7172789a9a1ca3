#!/usr/bin/python3
"""The application-profiles panel of the real program, as a user meets it.

Runs r8config (simulated R8 preloaded) under a private Xvfb with openbox, which publishes the
active window, and reads the window through AT-SPI (CTest starts it under dbus-run-session).
Checks:
1. the panel opens from the global settings;
2. "the application I use next" waits, passes over the utility's own window, and takes the next
   X client that comes in front (another WM_CLASS): the rule is in rules.conf with the current
   profile and in the panel;
3. a profile made current by another program, as the agent does it (R8/currentProfile in
   apConfig.bin), shows in the window's profile menu;
4. the panel in skin 2 with the larger text, and in Traditional Chinese (screenshots).
The window prints no QML warning.

Usage: app_profiles_atspi_test.py R8CONFIG PRELOAD [SCREENSHOT_DIR]
"""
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












def named(app, name, role=None):
    for a in walk(app, []):
        if a.name == name and (role is None or a.getRole() == role):
            return a
    return None


def texts(app):
    return [a.name for a in walk(app, []) if a.getRole() in
            (pyatspi.ROLE_STATIC, pyatspi.ROLE_LABEL, pyatspi.ROLE_TEXT) and a.name]




def centre(acc):
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x + e.width // 2, e.y + e.height // 2


def click_at(point):
    """A click as a user's pointer makes it."""
    subprocess.run(["xdotool", "mousemove", str(point[0]), str(point[1]), "sleep", "0.1",
                    "click", "1"], timeout=30)
    time.sleep(0.4)


def start_display():
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(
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
    return xvfb, ":" + number.decode().strip()


def active_window_class(display):
    done = subprocess.run(["xdotool", "getactivewindow", "getwindowclassname"],
                          env=dict(os.environ, DISPLAY=display), capture_output=True, text=True)
    return done.stdout.strip()


class Session:
    """A copy of the program's folder, a display with openbox, and the program on it."""

    def __init__(self):
        self.tmp = tempfile.mkdtemp(prefix="r8-appprofiles-")
        self.folder = os.path.join(self.tmp, "program")
        shutil.copytree(os.path.dirname(PROGRAM), self.folder, symlinks=True)
        self.settings = os.path.join(self.folder, "modules", "setting")
        for name in os.listdir(self.settings):
            if re.fullmatch(r"p\d+\.bin|apConfig\.bin|rules\.conf", name):
                os.remove(os.path.join(self.settings, name))
        self.rules = os.path.join(self.settings, "rules.conf")
        self.xvfb, self.display = start_display()
        os.environ["DISPLAY"] = self.display
        self.env = dict(os.environ)
        self.env.update({
            "LD_PRELOAD": PRELOAD, "R8SIM_DEVICES": "mouse",
            "R8SIM_STATE": os.path.join(self.tmp, "state.json"),
            "R8_DEVICE_LOCK": os.path.join(self.tmp, "device.lock"),
            "R8_AGENT_DIR": os.path.join(self.tmp, "agent"),
            "QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8", "TMPDIR": self.tmp,
        })
        for key in ("XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE", "WAYLAND_DISPLAY"):
            self.env.pop(key, None)
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)  # a window mapped while openbox starts may be left unmanaged
        self.program = None
        self.clients = []
        self.log = open(os.path.join(self.tmp, "program.log"), "w+")

    def configure(self, skin, size, language_code):
        """The settings the program starts with: skin 1 or 2, text size 0 or 1, language."""
        shipped = os.path.join(self.settings, "apConfigD.bin")
        with open(shipped, encoding="utf-8") as f:
            text = f.read()
        languages = sorted(n[5:-4] for n in os.listdir(os.path.join(self.folder, "modules", "i18n"))
                           if re.fullmatch(r"lang_\d+\.ini", n))
        values = {"1": str(skin), "7": str(size)}
        if language_code in languages:
            values["4"] = str(languages.index(language_code))
        for key, value in values.items():
            text, n = re.subn(r"(?m)^%s=.*$" % key, "%s=%s" % (key, value), text)
            if n == 0:
                text = text.replace("[common]\n", "[common]\n%s=%s\n" % (key, value), 1)
        with open(os.path.join(self.settings, "apConfig.bin"), "w", encoding="utf-8") as f:
            f.write(text)

    def start(self):
        self.log.seek(0)
        self.log.truncate()
        self.program = subprocess.Popen([os.path.join(self.folder, "r8config")], env=self.env,
                                        stdout=self.log, stderr=subprocess.STDOUT)
        try:
            # Generous: other end-to-end tests may be starting desktops on the same two cores.
            app = wait_for(find_app, 60, "the program on the accessibility bus")
            wait_for(lambda: any(a.getRole() == pyatspi.ROLE_PAGE_TAB for a in walk(app, [])), 60,
                     "the page tabs")
        except SystemExit as e:
            state = "running" if self.program.poll() is None else "ended %s" % self.program.returncode
            raise SystemExit("%s (program %s; its output:\n%s)" % (e, state, self.output()[-3000:]))
        time.sleep(1.5)  # the entry animation settles
        return app

    def stop(self):
        out = self.output()
        warnings = [l for l in out.splitlines() if re.search(
            r"\.qml:\d+|Binding loop|TypeError|ReferenceError", l)]
        check(not warnings, "QML warnings: %s" % warnings)
        if self.program and self.program.poll() is None:
            self.program.terminate()
            try:
                self.program.wait(10)
            except subprocess.TimeoutExpired:
                self.program.kill()
        time.sleep(0.5)

    def client(self, name):
        """An X client with WM_CLASS instance `name`, class "Xmessage"."""
        p = subprocess.Popen(["xmessage", "-name", name, "-geometry", "+700+300",
                              "another application"], env=self.env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.clients.append(p)
        return p

    def shot(self, name):
        if SHOTS:
            os.makedirs(SHOTS, exist_ok=True)
            subprocess.run(["import", "-display", self.display, "-window", "root",
                            os.path.join(SHOTS, name + ".png")], timeout=30)

    def output(self):
        self.log.flush()
        self.log.seek(0)
        return self.log.read()

    def set_current_profile(self, profile):
        """What the agent does on a switch: apConfig.bin names another profile (0..9)."""
        path = os.path.join(self.settings, "apConfig.bin")
        with open(path, encoding="utf-8") as f:
            text = f.read()
        if re.search(r"(?m)^\[R8\]$", text):
            text, n = re.subn(r"(?m)^currentProfile=.*$", "currentProfile=%d" % profile, text)
            if n == 0:
                text = text.replace("[R8]\n", "[R8]\ncurrentProfile=%d\n" % profile, 1)
        else:
            text += "\n[R8]\ncurrentProfile=%d\n" % profile
        with open(path + ".new", "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(path + ".new", path)

    def read_rules(self):
        try:
            with open(self.rules, encoding="utf-8") as f:
                return f.read()
        except OSError:
            return ""

    def close(self):
        for p in self.clients + [self.program, self.wm, self.xvfb]:
            if p is not None and p.poll() is None:
                p.terminate()
                try:
                    p.wait(10)
                except subprocess.TimeoutExpired:
                    p.kill()
        shutil.rmtree(self.tmp, ignore_errors=True)


def open_panel(app, opener_name, settings_name="Settings"):
    settings = wait_for(lambda: named(app, settings_name), 10, "the settings button")
    do_action(settings)
    opener = wait_for(lambda: named(app, opener_name, pyatspi.ROLE_PUSH_BUTTON), 10,
                      "the row that opens the panel")
    time.sleep(1.0)  # the flyout slides in
    click_at(centre(opener))


def run(s):
    # 1. The panel from the global settings.
    s.configure(1, 0, "031000")
    app = s.start()
    open_panel(app, "APPLICATION PROFILES")
    learn = wait_for(lambda: named(app, "THE APPLICATION I USE NEXT", pyatspi.ROLE_PUSH_BUTTON),
                     10, "the panel's capture button")
    check(any(t.startswith("No application has a profile") for t in texts(app)),
          "the panel says there are no rules yet")
    s.shot("1-panel-skin1")

    # 2. The next application in front gets a rule with the current profile (profile 1).
    click_at(centre(learn))
    wait_for(lambda: any(t.startswith("Switch to the application now") for t in texts(app)), 10,
             "the panel to say it waits")
    check("r8config" in active_window_class(s.display).lower() or
          active_window_class(s.display) == "", "the utility's own window is in front")
    time.sleep(1.0)
    check(s.read_rules() == "", "nothing learnt from the utility's own window")
    s.shot("2-waiting")
    s.client("r8probe")
    try:
        wait_for(lambda: re.search(r"(?mi)^\s*xmessage\s*=\s*1\s*$", s.read_rules()), 15,
                 "the rule in rules.conf")
    except SystemExit:
        print("rules.conf:", repr(s.read_rules()), "texts:", texts(app), flush=True)
        s.shot("2-failed")
        raise
    wait_for(lambda: "Xmessage" in texts(app), 10, "the rule in the panel")
    check("Added: Xmessage" in texts(app), "the panel says which application was added")
    check(named(app, "Xmessage: Next profile", pyatspi.ROLE_PUSH_BUTTON) is not None,
          "the rule's profile can be chosen")
    s.shot("3-learnt")
    for c in s.clients:
        c.terminate()

    # 3. A switch made by another program shows in the profile menu.
    s.set_current_profile(3)

    def chosen_profile():
        for a in walk(app, []):
            if a.getRole() == pyatspi.ROLE_RADIO_BUTTON and a.name.startswith("Profile") and \
                    a.getState().contains(pyatspi.STATE_CHECKED):
                return a.name
        return None
    try:
        wait_for(lambda: (chosen_profile() or "").endswith("04"), 10, "profile 4 in the menu")
    except SystemExit:
        print("chosen:", chosen_profile(), flush=True)
        raise
    s.stop()

    # 4. The panel in skin 2 with the larger text, in English and Traditional Chinese.
    for code, name, settings, label in (
            ("031000", "skin2-larger", "Settings", "APPLICATION PROFILES"),
            ("025208", "skin2-larger-zh-tw", "設定", "依應用程式切換設定")):
        s.configure(2, 1, code)
        app = s.start()
        open_panel(app, label, settings)
        wait_for(lambda: "Xmessage" in texts(app), 10, "the rule read back from rules.conf")
        time.sleep(0.5)
        s.shot("4-panel-" + name)
        s.stop()


def main():
    s = Session()
    try:
        run(s)
    finally:
        s.close()
    if failures:
        print("%d failure(s)" % len(failures))
        sys.exit(1)
    print("all checks passed")


if __name__ == "__main__":
    main()

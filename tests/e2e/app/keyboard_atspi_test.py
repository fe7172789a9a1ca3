#!/usr/bin/python3
"""The real program as a keyboard and screen-reader user meets it.

Runs r8config under a private Xvfb with the simulated R8 preloaded, on the accessibility bus of
the D-Bus session it is started in (CTest starts it under dbus-run-session), and checks:
- through AT-SPI, on the start screen and on every page: every control shown has a name (in
  English here, so no Chinese) and the controls that are pressed have an action; the pointer
  sliders the desktop does not offer say why;
- a first start under a Chinese locale comes up in Chinese, and so do the names;
- with keys sent by xdotool: Tab and Shift+Tab walk the controls of the shown page in reading
  order, each with the focus frame; Enter opens a page and the settings; the arrows change a
  value; Escape closes an open list and then the settings.

Usage: keyboard_atspi_test.py R8CONFIG PRELOAD [SCREENSHOT_DIR]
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
TITLE = "R8 Gaming Mouse"
HAN = re.compile("[\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff]")
CONTROL_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SLIDER, pyatspi.ROLE_LIST, pyatspi.ROLE_PAGE_TAB,
    pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_ENTRY, pyatspi.ROLE_LINK,
    # Qt's editable text fields (a masked one is a password text).
    pyatspi.ROLE_TEXT, pyatspi.ROLE_PASSWORD_TEXT,
}
PRESSED_ROLES = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_PAGE_TAB}












def controls(app):
    return [a for a in walk(app, []) if a.getRole() in CONTROL_ROLES]


def named(app, role, name):
    for a in walk(app, []):
        if a.getRole() == role and a.name == name:
            return a
    return None


def focused(app):
    for a in walk(app, []):
        try:
            if a.getState().contains(pyatspi.STATE_FOCUSED) and a.getRole() in CONTROL_ROLES:
                return a
        except Exception:
            pass
    return None


def label(acc):
    return "%s %r" % (acc.getRoleName(), acc.name) if acc else "nothing"


def where_is(acc):
    """Role, place on the screen and the nearest named ancestor, to find an unnamed control."""
    try:
        e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        place = "at %d,%d %dx%d" % (e.x, e.y, e.width, e.height)
    except Exception:
        place = ""
    parent = acc.parent
    while parent is not None and not parent.name:
        parent = parent.parent
    return "%s %s in %s" % (acc.getRoleName(), place, label(parent))


def checked(acc):
    return acc.getState().contains(pyatspi.STATE_CHECKED)


def check_names(app, where):
    shown = controls(app)
    check(len(shown) > 5, "%s: controls are exposed (%d)" % (where, len(shown)))
    for a in shown:
        name = a.name.strip()
        check(name != "", "%s: %s has no name" % (where, where_is(a)))
        check(not HAN.search(name), "%s: %s is not English" % (where, label(a)))
        if a.getRole() in PRESSED_ROLES:
            try:
                actions = a.queryAction()
                check(actions.nActions > 0, "%s: %s has no action" % (where, label(a)))
            except NotImplementedError:
                check(False, "%s: %s has no action interface" % (where, label(a)))




class Session:
    def __init__(self, lang="C.UTF-8"):
        self.tmp = tempfile.mkdtemp(prefix="r8-a11y-")
        self.folder = os.path.join(self.tmp, "program")
        shutil.copytree(os.path.dirname(PROGRAM), self.folder, symlinks=True)
        # A first start: the settings come from the shipped defaults, the language from LANG.
        settings = os.path.join(self.folder, "modules", "setting", "apConfig.bin")
        if os.path.exists(settings):
            os.remove(settings)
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
        env = dict(os.environ)
        env.update({
            "LD_PRELOAD": PRELOAD, "R8SIM_DEVICES": "mouse", "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "LANG": lang, "LC_ALL": lang,
            # A folder of its own for the program's local sockets: no other run is found.
            "TMPDIR": self.tmp,
        })
        for key in ("XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE", "WAYLAND_DISPLAY"):
            env.pop(key, None)
        self.log = open(os.path.join(self.tmp, "program.log"), "w+")
        self.program = subprocess.Popen([os.path.join(self.folder, "r8config")], env=env,
                                        stdout=self.log, stderr=subprocess.STDOUT)

    def xdotool(self, *args):
        return subprocess.run(["xdotool"] + list(args), capture_output=True, text=True,
                              timeout=30).stdout.strip()

    def key(self, *keys):
        self.xdotool("key", "--delay", "80", *keys)
        time.sleep(0.4)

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


def main():
    for lang, scenario in (("C.UTF-8", run), ("zh_CN.UTF-8", run_chinese)):
        session = Session(lang)
        try:
            scenario(session)
        finally:
            out = session.output()
            warnings = [l for l in out.splitlines() if re.search(r"\.qml:\d+", l)]
            check(not warnings, "QML warnings: %s" % warnings)
            session.close()
    if failures:
        print("%d failure(s)" % len(failures))
        sys.exit(1)
    print("all checks passed")


def run(s):
    app = wait_for(find_app, 30, "the program on the accessibility bus")
    wait_for(lambda: len([a for a in walk(app, []) if a.getRole() == pyatspi.ROLE_PAGE_TAB
                          and a.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x >= 0]) == 5,
             30, "the five page tabs in the window")
    time.sleep(1.5)  # the entry animation settles
    check_names(app, "start")

    # Every page, opened as a screen reader opens it: through the tab's action.
    for name in ("KEY", "MACRO", "COLOR", "SENSOR", "PRESS GUN"):
        tab = wait_for(lambda: named(app, pyatspi.ROLE_PAGE_TAB, name), 10, "tab " + name)
        do_action(tab)
        wait_for(lambda: checked(named(app, pyatspi.ROLE_PAGE_TAB, name)), 10,
                 name + " chosen")
        time.sleep(1.0)
        check_names(app, "page " + name)

    # The sensor page: the pointer sliders this desktop (a plain X server) does not offer are
    # disabled and say why.
    do_action(named(app, pyatspi.ROLE_PAGE_TAB, "SENSOR"))
    wait_for(lambda: named(app, pyatspi.ROLE_SLIDER, "CURSOR SPEED"), 10, "sensor page")
    time.sleep(1.0)
    scroll = named(app, pyatspi.ROLE_SLIDER, "VERTICAL SCROLL SPEED")
    # Qt 6.4 reports no disabled state for Qt Quick items; a disabled control is not focusable.
    check(scroll is not None and not scroll.getState().contains(pyatspi.STATE_FOCUSABLE),
          "scroll lines slider disabled on plain X11")
    check(scroll is not None and scroll.description == "This desktop has no such setting.",
          "scroll lines slider says why: %r" % (scroll.description if scroll else None))
    speed = named(app, pyatspi.ROLE_SLIDER, "CURSOR SPEED")
    check(speed.getState().contains(pyatspi.STATE_FOCUSABLE), "cursor speed can be set")

    # Keyboard. The window takes the focus; Tab walks into the scene.
    window = s.xdotool("search", "--sync", "--name", "^" + TITLE + "$").splitlines()[0]
    s.xdotool("windowfocus", "--sync", window)
    time.sleep(0.5)

    # Tab through everything until the cursor-speed slider has the focus, recording the walk.
    walked = []
    for _ in range(80):
        s.key("Tab")
        f = focused(app)
        walked.append(label(f))
        if f is not None and f.name == "CURSOR SPEED":
            break
    print("Tab walk:", walked, flush=True)
    check(focused(app) is not None and focused(app).name == "CURSOR SPEED",
          "Tab reaches the cursor speed slider: %s" % walked)
    s.shot("focused-control")

    # Reading order on the page: rate, cursor speed, DPI stages (the disabled sliders are
    # skipped), then the colour controls below.
    check("list 'POLLING RATE'" in walked and
          walked.index("list 'POLLING RATE'") == len(walked) - 2,
          "the polling rate comes just before the cursor speed: %s" % walked[-3:])
    s.key("Tab")
    check(label(focused(app)) == "list 'DPI LEVEL'", "then the DPI stages: %s"
          % label(focused(app)))
    s.key("shift+Tab")
    check(label(focused(app)) == "slider 'CURSOR SPEED'", "Shift+Tab goes back")
    s.key("shift+Tab")
    check(label(focused(app)) == "list 'POLLING RATE'", "and back again")

    # Arrows change the value under the focus: the rate here, then the speed.
    rates = [a for a in walk(named(app, pyatspi.ROLE_LIST, "POLLING RATE"), [])
             if a.getRole() == pyatspi.ROLE_RADIO_BUTTON]
    check(len(rates) == 4, "the four rates are exposed")
    was = [checked(r) for r in rates].index(True)
    s.key("Left" if was == 3 else "Right")
    now = [checked(r) for r in rates].index(True)
    check(now == (2 if was == 3 else was + 1), "an arrow changes the rate (%d -> %d)" % (was, now))
    s.key("Tab")
    before = speed.queryValue().currentValue
    s.key("Left" if before == 10 else "Right")
    after = speed.queryValue().currentValue
    check(after == (9 if before == 10 else before + 1),
          "an arrow moves the slider a step (%s -> %s)" % (before, after))

    # Enter on a page tab opens its page.
    for _ in range(60):
        f = focused(app)
        if f is not None and f.getRole() == pyatspi.ROLE_PAGE_TAB and f.name == "MACRO":
            break
        s.key("shift+Tab")
    check(label(focused(app)) == "page tab 'MACRO'", "Shift+Tab reaches the MACRO tab")
    s.key("Return")
    wait_for(lambda: checked(named(app, pyatspi.ROLE_PAGE_TAB, "MACRO")), 10, "MACRO by Enter")
    wait_for(lambda: named(app, pyatspi.ROLE_PUSH_BUTTON, "Record"), 10,
             "the macro page's record button")

    # Escape: the settings open with Enter, a list in them opens with Space, Escape closes the
    # list, a second Escape the settings.
    for _ in range(80):
        f = focused(app)
        if f is not None and f.name == "Settings":
            break
        s.key("Tab")
    check(label(focused(app)) == "push button 'Settings'", "Tab reaches the settings button")
    s.key("Return")
    settings = named(app, pyatspi.ROLE_PUSH_BUTTON, "Settings")
    wait_for(lambda: checked(settings), 10, "settings open")
    time.sleep(1.0)
    check_names(app, "settings")
    for _ in range(20):
        s.key("Tab")
        f = focused(app)
        if f is not None and f.getRole() == pyatspi.ROLE_COMBO_BOX:
            break
    combo = focused(app)
    check(combo is not None and combo.getRole() == pyatspi.ROLE_COMBO_BOX,
          "Tab goes into the settings: %s" % label(combo))
    s.key("space")
    time.sleep(1.0)
    items = [a for a in walk(combo, []) if a.getRole() == pyatspi.ROLE_LIST_ITEM]
    check(len(items) > 0, "Space opens the list")
    s.shot("open-list")
    s.key("Escape")
    time.sleep(1.0)
    items = [a for a in walk(combo, []) if a.getRole() == pyatspi.ROLE_LIST_ITEM]
    check(len(items) == 0, "Escape closes the list")
    check(checked(settings), "the settings stay open after the first Escape")
    s.key("Escape")
    wait_for(lambda: not checked(settings), 10, "Escape closes the settings")


def run_chinese(s):
    """A first start under a Chinese locale: the UI and what a screen reader says are Chinese."""
    app = wait_for(find_app, 30, "the program on the accessibility bus")
    wait_for(lambda: named(app, pyatspi.ROLE_PAGE_TAB, "传感器"), 30, "the Chinese page tabs")
    time.sleep(1.5)
    do_action(named(app, pyatspi.ROLE_PAGE_TAB, "传感器"))
    wait_for(lambda: named(app, pyatspi.ROLE_SLIDER, "指针速度"), 10, "the sensor page")
    time.sleep(1.0)
    shown = controls(app)
    for a in shown:
        check(a.name.strip() != "", "Chinese UI: %s has no name" % where_is(a))
    for role, name in ((pyatspi.ROLE_PUSH_BUTTON, "设置"), (pyatspi.ROLE_PUSH_BUTTON, "全部保存"),
                       (pyatspi.ROLE_LIST, "回报率")):
        check(named(app, role, name) is not None, "Chinese UI names %s" % name)
    scroll = named(app, pyatspi.ROLE_SLIDER, "垂直滚动速度")
    check(scroll is not None and scroll.description == "此桌面没有这项设置。",
          "the reason is Chinese too: %r" % (scroll.description if scroll else None))
    s.shot("chinese-sensor")


if __name__ == "__main__":
    main()

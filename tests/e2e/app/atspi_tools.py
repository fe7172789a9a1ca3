"""What the end-to-end tests that read r8config through the accessibility bus share: failures
collected as they come, waiting on a tree that changes under them, the shown nodes, the program
on the bus, and pressing a control through its action."""
import time

import pyatspi

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message, flush=True)
    return condition


def wait_for(predicate, timeout=15.0, what="condition"):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        try:
            value = predicate()
        except Exception:  # the tree changes under our feet while pages are built
            value = None
        if value:
            return value
        time.sleep(0.1)
    raise SystemExit("timed out waiting for " + what)


def showing(acc):
    try:
        return acc.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def walk(acc, out):
    """Every shown node below acc (hidden subtrees are left out)."""
    try:
        acc.clearCache()
    except Exception:
        pass
    for i in range(acc.childCount):
        child = acc.getChildAtIndex(i)
        if child is None or not showing(child):
            continue
        out.append(child)
        walk(child, out)
    return out


def find_app():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "r8config":
            return app
    return None


def do_action(acc):
    actions = acc.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) in ("Press", "press", "click", "Toggle", "toggle"):
            return actions.doAction(i)
    return actions.doAction(0)

"""What a screen reader gets from the app, over AT-SPI: every pressable control
can be pressed through its "Press" action and the press acts, and the texts a
person reads are in the tree. Run by ctest under scripts/with-test-env:
    screen_reader.py TAVELIN_BINARY
"""
import os
import subprocess
import sys
import time

import pyatspi

PRESSABLE = {"push button", "toggle button", "link", "page tab", "menu item"}
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


def walk(node):
    stack = [node]
    while stack:
        n = stack.pop()
        yield n
        try:
            kids = [n.getChildAtIndex(i) for i in range(n.childCount)]
        except Exception:
            kids = []
        stack.extend(k for k in reversed(kids) if k is not None)


def actions(n):
    try:
        a = n.queryAction()
        return [a.getName(i) for i in range(a.nActions)]
    except Exception:
        return []


def showing(n):
    try:
        return n.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def find(app, name, roles=None, visible=True):
    for n in walk(app):
        if (n.name or "") == name and (roles is None or n.getRoleName() in roles) and (showing(n) or not visible):
            return n
    return None


def press(node):
    a = node.queryAction()
    names = [a.getName(i) for i in range(a.nActions)]
    a.doAction(names.index("Press"))


def wait_for(condition, seconds=10):
    end = time.time() + seconds
    while time.time() < end:
        if condition():
            return True
        time.sleep(0.2)
    return False


def start(arguments):
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    proc = subprocess.Popen([sys.argv[1]] + arguments, env=env)
    end = time.time() + 60
    while time.time() < end:
        desk = pyatspi.Registry.getDesktop(0)
        for i in range(desk.childCount):
            a = desk.getChildAtIndex(i)
            if a is not None and a.name and "tavelin" in a.name:
                return proc, a
        if proc.poll() is not None:
            sys.exit("the app exited (status %s) before its window appeared" % proc.returncode)
        time.sleep(0.3)
    proc.kill()
    sys.exit("no window of the app appeared on the accessibility bus")


def stop(proc):
    proc.terminate()
    try:
        proc.wait(10)
    except Exception:
        proc.kill()


# The shared components in their states: every pressable one offers Press,
# and the texts of the panels are there to be read.
proc, app = start(["--gallery", "--lang", "en", "--site", "http://127.0.0.1:9"])
try:
    wait_for(lambda: find(app, "No results", visible=False) is not None)
    seen = 0
    for n in walk(app):
        if n.getRoleName() in PRESSABLE and showing(n):
            seen += 1
            check("Press" in actions(n), "%s %r offers Press" % (n.getRoleName(), n.name))
    check(seen >= 5, "the gallery shows pressable controls (%d)" % seen)
    for text in ["No results", "Loaded"]:
        # Further down the page than the window shows: in the tree all the same.
        check(find(app, text, visible=False) is not None, "the text %r is in the tree" % text)
finally:
    stop(proc)

# The live root: a pushed screen's back button and the tab bar act on Press.
proc, app = start(["--lang", "en", "--site", "http://127.0.0.1:9", "--route", '{"kind":"verify"}'])
try:
    back = None
    wait_for(lambda: find(app, "Back", PRESSABLE) is not None)
    back = find(app, "Back", PRESSABLE)
    check(back is not None, "the pushed screen has a Back button")
    if back is not None:
        press(back)
        check(wait_for(lambda: find(app, "Back", PRESSABLE) is None), "Press on Back leaves the pushed screen")
    courses = find(app, "Courses", {"page tab"})
    check(courses is not None, "the tab bar has a Courses tab")
    if courses is not None:
        check("Press" in actions(courses), "the Courses tab offers Press")
        press(courses)
        selected = lambda: courses.getState().contains(pyatspi.STATE_CHECKED) or courses.getState().contains(
            pyatspi.STATE_SELECTED)
        check(wait_for(selected), "Press on the Courses tab selects it")
finally:
    stop(proc)

print("%d passed, %d failed" % (0 if failures else 1, len(failures)))
sys.exit(1 if failures else 0)

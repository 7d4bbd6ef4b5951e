#!/usr/bin/python3
"""Walks the running program's accessibility tree over AT-SPI, as a screen reader sees it.

Usage (inside a D-Bus session and an X server): atspi_walk.py <path to recallpad>
Starts the program, waits for its main window, and checks that the main controls are present
with their names and roles. Then ends the program as a user would (操作 > 閉じる, はい) and checks
that it exits cleanly: a sanitizer build reports leaks only when the program returns from main.
Prints "N passed, N failed".
"""
import os
import subprocess
import sys
import time

import pyatspi

EXPECTED = [
    # (role, name)
    (pyatspi.ROLE_PUSH_BUTTON, "開　始"),
    (pyatspi.ROLE_PUSH_BUTTON, "クリア"),
    (pyatspi.ROLE_PUSH_BUTTON, "初期値"),
    (pyatspi.ROLE_CHECK_BOX, "入力中に残りの桁数を表示する。"),
    (pyatspi.ROLE_CHECK_BOX, "暗記の残り時間を表示する。"),
    (pyatspi.ROLE_TEXT, "時間"),
    (pyatspi.ROLE_TEXT, "正解数"),
    (pyatspi.ROLE_COMBO_BOX, None),
    (pyatspi.ROLE_LABEL, "MODE : 数字入力"),
    (pyatspi.ROLE_LABEL, "Sub MODE : 手動"),
    (pyatspi.ROLE_LABEL, "Reverse MODE : OFF"),
    (pyatspi.ROLE_LABEL, "スタートするには、[開始]をクリックしてください。"),
    ((pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM), "操作"),
    ((pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM), "ヘルプ"),
]


def walk(node, found, depth=0):
    if node is None or depth > 30:
        return
    try:
        found.append((node.getRole(), node.name))
        for i in range(node.childCount):
            walk(node.getChildAtIndex(i), found, depth + 1)
    except Exception:  # a node that went away while walking
        pass


def find(node, wanted, depth=0):
    """The first node under `node` (itself included) for which `wanted` holds."""
    if node is None or depth > 30:
        return None
    try:
        if wanted(node):
            return node
        for i in range(node.childCount):
            hit = find(node.getChildAtIndex(i), wanted, depth + 1)
            if hit is not None:
                return hit
    except Exception:  # a node that went away while searching
        pass
    return None


def press(node):
    node.queryAction().doAction(0)


def press_menu_item(name):
    """Run in a helper process: the program answers a menu press only once the modal question it
    opens is closed, so whoever presses cannot also answer the question."""
    window = main_window(time.time() + 10)
    item = find(window, lambda n: n.getRole() == pyatspi.ROLE_MENU_ITEM and n.name == name)
    if item is None:
        print(f"FAIL: no menu item {name!r}")
        return 1
    try:
        press(item)
    except Exception:  # no reply while the question is open; the press itself went through
        pass
    return 0


def end_program(program):
    """Closes the main window through its menu and answers the question with はい. Returns the
    program's exit code, or None when it did not end."""
    presser = subprocess.Popen([sys.executable, __file__, "--press-menu-item", "閉じる"])
    try:
        yes = None
        deadline = time.time() + 30
        while yes is None and time.time() < deadline and program.poll() is None:
            yes = find(pyatspi.Registry.getDesktop(0),
                       lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and
                       n.name.startswith("はい"))
            if yes is None:
                time.sleep(0.2)
        if yes is None:
            print("FAIL: the question before closing did not appear")
            return None
        press(yes)
        return program.wait(timeout=30)
    except subprocess.TimeoutExpired:
        return None
    finally:
        presser.wait(timeout=30)


def main_window(deadline):
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None:
                continue
            for j in range(app.childCount):
                window = app.getChildAtIndex(j)
                if window is not None and window.name == "Zentravo 2.81j" and \
                        window.getState().contains(pyatspi.STATE_SHOWING):
                    return window
        time.sleep(0.2)
    return None


def main():
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    program = subprocess.Popen([sys.argv[1]], env=env)
    passed = failed = 0
    try:
        window = main_window(time.time() + 30)
        if window is None:
            print("FAIL: the main window did not appear on the accessibility bus")
            failed += 1
        else:
            found = []
            walk(window, found)
            for role, name in EXPECTED:
                roles = role if isinstance(role, tuple) else (role,)
                ok = any(r in roles and (name is None or n == name) for r, n in found)
                print(("ok  " if ok else "FAIL") + f": {role} {name!r}")
                passed += ok
                failed += not ok
            code = end_program(program)
            ok = code == 0
            print(("ok  " if ok else "FAIL") + f": 閉じる > はい ends the program (exit {code})")
            passed += ok
            failed += not ok
    finally:
        if program.poll() is None:
            program.terminate()
            program.wait(timeout=10)
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--press-menu-item":
        sys.exit(press_menu_item(sys.argv[2]))
    sys.exit(main())

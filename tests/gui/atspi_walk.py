#!/usr/bin/python3
"""Walks the running program's accessibility tree over AT-SPI, as a screen reader sees it.

Usage (inside a D-Bus session and an X server): atspi_walk.py <path to recallpad>
Starts the program, waits for its main window, and checks that the main controls are present
with their names and roles. Prints "N passed, N failed".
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
    finally:
        program.terminate()
        program.wait(timeout=10)
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())

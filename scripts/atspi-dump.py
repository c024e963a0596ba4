#!/usr/bin/python3
"""Dumps what a screen reader is told of a running Dustwane window.

Walks the AT-SPI tree of the application named "dustwane" on the session's
accessibility bus and prints one line per object (role, name, states), then
counts by role and lists the focusable objects without a name and the push
buttons that share a name with another in the same parent (a list's rows).
Run it beside the application, for example under Xvfb:

    dbus-run-session -- bash -c '
        export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
        /usr/libexec/at-spi-bus-launcher --launch-immediately &
        xvfb-run -a dustwane & sleep 5
        python3 scripts/atspi-dump.py'

Needs Debian's python3-pyatspi and at-spi2-core.
"""
import collections
import sys

import pyatspi


def walk(node, depth, lines, counts, unnamed, duplicates=None):
    try:
        role = node.getRoleName()
        name = node.name or ""
        states = node.getState()
    except Exception:  # the object went away while it was read
        return
    showing = states.contains(pyatspi.STATE_SHOWING)
    marks = [s for s, flag in (("focusable", pyatspi.STATE_FOCUSABLE), ("selected", pyatspi.STATE_SELECTED),
                                ("expanded", pyatspi.STATE_EXPANDED), ("collapsed", pyatspi.STATE_COLLAPSED),
                                ("checked", pyatspi.STATE_CHECKED))
             if states.contains(flag)]
    lines.append("%s%s “%s” %s" % ("  " * depth, role, name, " ".join(marks)))
    counts[role] += 1
    if showing and states.contains(pyatspi.STATE_FOCUSABLE) and not name.strip():
        unnamed.append(role)
    children = [node.getChildAtIndex(i) for i in range(node.childCount)]
    children = [child for child in children if child is not None]
    if duplicates is not None:
        names = collections.Counter(child.name for child in children
                                    if child.getRoleName() == "push button" and child.name)
        duplicates.update({name: count for name, count in names.items() if count > 1})
    for child in children:
        walk(child, depth + 1, lines, counts, unnamed, duplicates)


def main():
    wanted = sys.argv[1] if len(sys.argv) > 1 else "dustwane"
    desktop = pyatspi.Registry.getDesktop(0)
    apps = [desktop.getChildAtIndex(i) for i in range(desktop.childCount)]
    apps = [app for app in apps if app is not None and wanted in (app.name or "").lower()]
    if not apps:
        print("no application named %s on the accessibility bus" % wanted, file=sys.stderr)
        return 1
    lines, counts, unnamed, duplicates = [], collections.Counter(), [], collections.Counter()
    for app in apps:
        walk(app, 0, lines, counts, unnamed, duplicates)
    print("\n".join(lines))
    print("\ncounts by role:")
    for role, count in counts.most_common():
        print("  %5d %s" % (count, role))
    print("focusable without a name: %d%s" % (len(unnamed), (" (" + ", ".join(unnamed) + ")") if unnamed else ""))
    print("push buttons of one name in one parent: %d%s" % (
        sum(duplicates.values()), "".join("\n  %d × “%s”" % (n, name) for name, n in duplicates.most_common())))
    return 0


if __name__ == "__main__":
    sys.exit(main())

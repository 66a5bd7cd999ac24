#!/usr/bin/python3
"""Reads a running program as a screen reader does, through the accessibility bus. Each command
waits up to the given seconds for what it looks for, prints what it found and succeeds, or
prints what it saw last and fails.
Usage: atspi.py <pid> <seconds> showing <role> <name>   an object of that role and name is shown
       atspi.py <pid> <seconds> focused <role> <name>   the keyboard is on that object
       atspi.py <pid> <seconds> describe <role> <name>  prints that object's description
       atspi.py <pid> <seconds> count <role>            prints how many objects have that role
       atspi.py <pid> <seconds> told <words>            words that begin so are told: announced
                                                        (Qt 6.8 on), or a notification by that name
                                                        shows; prints "listening" once it listens"""
import sys
import time

import pyatspi

pid, seconds, command, role = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3], sys.argv[4]
name = sys.argv[5] if len(sys.argv) > 5 else None


def application():
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:  # an application that has just gone
            pass
    return None


def objects(node, depth=0):
    if depth > 12:
        return
    for child in node:
        if child is None:
            continue
        yield child
        yield from objects(child, depth + 1)


def role_of(role_name):
    """The role by its constant, not its spoken name: at-spi2-core 2.56 says "button" for what
    earlier releases called a "push button"."""
    constant = getattr(pyatspi, 'ROLE_' + role_name.upper().replace(' ', '_'), None)
    if constant is None:
        raise SystemExit(f'unknown role {role_name}')
    return constant


def matches(node, want_role, want_name):
    return node.getRole() == role_of(want_role) and (want_name is None or node.name == want_name)


def look():
    """What the command looks for, or None; and what was seen, for a failure."""
    app = application()
    if app is None:
        return None, 'the program is not on the accessibility bus'
    found = [node for node in objects(app) if matches(node, role, name)]
    if command == 'count':
        return str(len(found)), ''
    states = [(node, node.getState()) for node in found]
    if command == 'showing':
        shown = [node for node, state in states if state.contains(pyatspi.STATE_SHOWING)]
        return (f'{role} "{name}" showing' if shown else None), f'{len(found)} found, none showing'
    if command == 'focused':
        focused = [node for node in objects(app) if node.getState().contains(pyatspi.STATE_FOCUSED)]
        seen = ', '.join(f'{node.getRoleName()} "{node.name}"' for node in focused) or 'nothing'
        hit = [node for node in focused if matches(node, role, name)]
        return (f'{role} "{name}" focused' if hit else None), f'focused: {seen}'
    if command == 'describe':
        return (found[0].description if found else None), 'not found'
    raise SystemExit(f'unknown command {command}')


def told(words):
    """Listens for the words until the deadline, as Orca does: an announcement event, or a
    notification of that name that shows."""
    from gi.repository import GLib

    heard = []

    def on_announcement(event):
        heard.append(str(event.any_data))

    def on_showing(event):
        try:
            if event.detail1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                heard.append(event.source.name)
        except Exception:  # gone again
            pass

    def said():
        return any(text.startswith(words) for text in heard)

    def check():
        if said() or time.monotonic() > deadline:
            pyatspi.Registry.stop()
            return False
        return True

    pyatspi.Registry.registerEventListener(on_announcement, 'object:announcement')
    pyatspi.Registry.registerEventListener(on_showing, 'object:state-changed:showing')
    print('listening', flush=True)
    GLib.timeout_add(100, check)
    pyatspi.Registry.start()
    print(f'told: {heard}' if said() else f'heard: {heard or "nothing"}')
    sys.exit(0 if said() else 1)


deadline = time.monotonic() + seconds
if command == 'told':
    told(role)
seen = ''
while True:
    try:
        result, seen = look()
    except Exception as error:  # the tree changed while it was read
        result, seen = None, f'error: {error}'
    if result is not None:
        print(result)
        sys.exit(0)
    if time.monotonic() > deadline:
        print(seen)
        sys.exit(1)
    time.sleep(0.2)

#!/usr/bin/python3
"""A bottom panel of the given height that reserves its strip of the screen, as a desktop's
taskbar does, and a plain window that takes the keyboard, as the cook's editor would. Prints the
editor's window id once both are mapped; runs until it is ended.
Usage: panel.py <panel height, 0 for the editor alone>"""
import signal
import sys

from Xlib import X, Xatom, Xutil, display

height = int(sys.argv[1])
d = display.Display()
screen = d.screen()
width, screen_height = screen.width_in_pixels, screen.height_in_pixels


def atom(name):
    return d.intern_atom(name)


if height:
    panel = screen.root.create_window(0, screen_height - height, width, height, 0,
                                      screen.root_depth, background_pixel=0x404040)
    panel.set_wm_name('panel')
    # The window manager keeps a window where it asked to be only with a user-given position.
    panel.set_wm_normal_hints(flags=Xutil.USPosition | Xutil.USSize, x=0,
                              y=screen_height - height, width=width, height=height)
    panel.change_property(atom('_NET_WM_WINDOW_TYPE'), Xatom.ATOM, 32,
                          [atom('_NET_WM_WINDOW_TYPE_DOCK')])
    panel.change_property(atom('_NET_WM_STRUT'), Xatom.CARDINAL, 32, [0, 0, 0, height])
    panel.change_property(atom('_NET_WM_STRUT_PARTIAL'), Xatom.CARDINAL, 32,
                          [0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, width - 1])
    panel.map()

editor = screen.root.create_window(300, 200, 400, 200, 0, screen.root_depth,
                                   background_pixel=screen.white_pixel,
                                   event_mask=X.FocusChangeMask)
editor.set_wm_name('editor')
editor.set_wm_hints(flags=1, input=1)  # InputHint: it wants the keyboard
editor.map()
d.sync()
print(editor.id, flush=True)

signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
while True:
    d.next_event()

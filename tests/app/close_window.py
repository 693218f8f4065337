"""close_window.py TITLE: asks the X window named TITLE to close, as a window manager's close button does
(WM_DELETE_WINDOW). Exits 1 when no such window appears within 10 s."""
import sys
import time

from Xlib import X, display, protocol


def find(node, title):
    name = node.get_wm_name()
    if name == title:
        return node
    for child in node.query_tree().children:
        found = find(child, title)
        if found:
            return found
    return None


def main():
    title = sys.argv[1]
    d = display.Display()
    deadline = time.time() + 10
    window = None
    while window is None and time.time() < deadline:
        window = find(d.screen().root, title)
        if window is None:
            time.sleep(0.1)
    if window is None:
        print("no window named " + title, file=sys.stderr)
        return 1
    protocols = d.intern_atom("WM_PROTOCOLS")
    delete = d.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event, event_mask=X.NoEventMask)
    d.flush()
    return 0


sys.exit(main())

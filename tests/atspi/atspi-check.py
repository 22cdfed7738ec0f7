#!/usr/bin/python3
"""The program as a screen reader meets it, through AT-SPI: starts Lettrino on a collection,
dumps the accessible tree of its windows, presses keys and records the focus events a screen
reader speaks from. Run it inside tests/support/at-spi-session on a display (Xvfb will do):

    tests/support/at-spi-session tests/atspi/atspi-check.py build/src/app/lettrino COLLECTION [/nogl]

The Fonts folder, the registry and fontconfig point into a temporary folder. Keys go through
AT-SPI's own device controller (XTest underneath). Exit status 0 when the program came up and the
tree could be read; the report is for people (and the tests' notes) to read."""

import os
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# A list this long is not dumped item by item: its current item and its first few are enough.
LIST_ITEMS_SHOWN = 5


def describe(node):
    try:
        states = node.get_state_set()
        interesting = [s for s in (Atspi.StateType.FOCUSED, Atspi.StateType.SELECTED,
                                   Atspi.StateType.FOCUSABLE, Atspi.StateType.SHOWING,
                                   Atspi.StateType.DEFUNCT) if states.contains(s)]
        text = "%s %r" % (node.get_role_name(), node.get_name())
        description = node.get_description()
        if description:
            text += " (%s)" % description
        value = node.get_value_iface() if hasattr(node, "get_value_iface") else None
        if value is not None:
            text += " value %s of %s..%s" % (value.get_current_value(), value.get_minimum_value(),
                                            value.get_maximum_value())
            try:
                text += " %r" % Atspi.Value.get_text(node)
            except (GLib.Error, AttributeError, TypeError) as error:  # no value text
                text += " (no value text: %s)" % error
        text += " [%s]" % ",".join(s.value_nick for s in interesting)
        # What a reader says of a control beside its own name: the label that names it.
        for relation in node.get_relation_set() or []:
            targets = [relation.get_target(i) for i in range(relation.get_n_targets())]
            text += " %s %s" % (relation.get_relation_type().value_nick,
                                ",".join(repr(t.get_name()) for t in targets if t is not None))
        return text
    except GLib.Error as error:
        return "(gone: %s)" % error.message


def dump(node, depth=0, out=None):
    out = out if out is not None else []
    out.append("  " * depth + describe(node))
    try:
        count = node.get_child_count()
    except GLib.Error:
        return out
    if node.get_role() == Atspi.Role.LIST and count > LIST_ITEMS_SHOWN:
        for i in range(LIST_ITEMS_SHOWN):
            dump(node.get_child_at_index(i), depth + 1, out)
        out.append("  " * (depth + 1) + "... %d items in all" % count)
        return out
    for i in range(count):
        child = node.get_child_at_index(i)
        if child is not None:
            dump(child, depth + 1, out)
    return out


def find_application(name, timeout=30):
    end = time.time() + timeout
    while time.time() < end:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == name and app.get_child_count() > 0:
                return app
        time.sleep(0.2)
    return None


def run_loop_for(seconds):
    loop = GLib.MainLoop()
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    loop.run()


def press(keysym_name):
    code = {"Right": 0xFF53, "Left": 0xFF51, "End": 0xFF57, "Home": 0xFF50, "Tab": 0xFF09,
            "Return": 0xFF0D, "Escape": 0xFF1B}.get(keysym_name)
    if code is None:  # a typed character
        code = ord(keysym_name)
    Atspi.generate_keyboard_event(code, None, Atspi.KeySynthType.SYM)
    run_loop_for(0.6)


def activate(app):
    """Gives the program's window the keyboard, as a window manager would on a desktop (Xvfb has
    none): through AT-SPI's focus request on the frame, else with xdotool when it is there."""
    for i in range(app.get_child_count()):
        frame = app.get_child_at_index(i)
        if frame.get_state_set().contains(Atspi.StateType.SHOWING):
            try:
                frame.get_component_iface().grab_focus()
            except Exception:
                pass
            try:
                subprocess.run(["xdotool", "search", "--onlyvisible", "--name", frame.get_name(),
                                "windowfocus", "--sync"], timeout=10, check=False,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            except (OSError, subprocess.TimeoutExpired):
                pass
            return


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    program, collection, extra = argv[1], argv[2], argv[3:]
    sandbox = tempfile.mkdtemp(prefix="lettrino-atspi-")
    env = dict(os.environ)
    env.update({
        "LETTRINO_FONTS_DIR": os.path.join(sandbox, "fonts"),
        "LETTRINO_FONT_REGISTRY": os.path.join(sandbox, "fonts.reg"),
        "XDG_CONFIG_HOME": os.path.join(sandbox, "config"),
        "XDG_DATA_HOME": os.path.join(sandbox, "data"),
        "XDG_CACHE_HOME": os.path.join(sandbox, "cache"),
        "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        "LANG": env.get("LANG", "C.UTF-8"),
    })
    os.makedirs(os.path.join(sandbox, "cache"), exist_ok=True)
    with open(os.path.join(sandbox, "fonts.conf"), "w") as conf:
        conf.write('<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
                   "<fontconfig><cachedir>%s</cachedir><dir>%s</dir>"
                   '<include ignore_missing="yes">/etc/fonts/fonts.conf</include></fontconfig>'
                   % (os.path.join(sandbox, "cache"), os.path.join(sandbox, "fonts")))
    env["FONTCONFIG_FILE"] = os.path.join(sandbox, "fonts.conf")

    focus_events = []

    def on_focus(event):
        if event.detail1 == 1:
            focus_events.append(describe(event.source))

    listener = Atspi.EventListener.new(on_focus)
    listener.register("object:state-changed:focused")

    # A control's words for its new value (the track bar's) come as its changed description.
    def on_description(event):
        focus_events.append("description of %s %r: %r" % (event.source.get_role_name(), event.source.get_name(),
                                                          event.source.get_description()))

    description_listener = Atspi.EventListener.new(on_description)
    description_listener.register("object:property-change:accessible-description")

    child = subprocess.Popen([program, collection] + extra, env=env)
    try:
        app = find_application(os.path.basename(program))
        if app is None:
            print("atspi-check: %s did not appear on the accessibility bus" % program)
            return 1
        run_loop_for(1.0)
        activate(app)
        run_loop_for(1.0)
        print("== tree at start")
        print("\n".join(dump(app)))
        print("== focus events at start")
        print("\n".join(focus_events) or "(none)")
        for keys in (["Right"], ["End"], ["L"], ["Home"], ["Tab"], ["Right"], ["Tab"], ["Tab"]):
            del focus_events[:]
            for key in keys:
                press(key)
            print("== after %s" % "+".join(keys))
            print("\n".join(focus_events) or "(no focus event)")
        return 0
    finally:
        listener.deregister("object:state-changed:focused")
        description_listener.deregister("object:property-change:accessible-description")
        child.terminate()
        try:
            child.wait(10)
        except subprocess.TimeoutExpired:
            child.kill()


if __name__ == "__main__":
    sys.exit(main(sys.argv))

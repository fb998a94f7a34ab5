#!/usr/bin/python3
"""The desktop program as a screen reader meets it, through the accessibility bus (AT-SPI).

    accessibility_test.py TARVELO LANGUAGE

Starts TARVELO (with the sample history beside it) in LANGUAGE ("en" or "de") on the X display
and the D-Bus session it is given (tests/accessibility_test.sh makes both), then, as Orca would:
  - walks the tree of each of the four windows and of a message box and prints it (role "name");
  - fails on a window that is no window (frame, dialog) or has no name, and on any object that
    takes the keyboard without a name;
  - reads the entries list's columns and rows (each cell with its column);
  - presses the header bar's commands through their action ("Write to car" shows the ENET window,
    "Info / Help" the info window), adds an entry with Insert, presses the editor's "OK" on empty
    fields and the refusal's "OK", and checks that the editor has the keyboard again.
Every wait has a generous bound; nothing depends on timing beyond it.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
import pyatspi  # noqa: E402

WAIT = 90  # seconds: a window, the application on the bus (a loaded machine, a sanitizer build)

# What the windows say in each language.
TEXTS = {
    "en": {
        "main": "sample.kelta - Quenmark: BMW Tarvelo 1.00.100",
        "commands": "Commands",
        "sections": ["Open", "Save As", "Clear", "Read from car", "Write to car", "Info / Help"],
        "entries": "Service entries",
        "columns": ["#", "Date", "KM stand", "Workshop type", "Workshop ID", "Status", "CNT"],
        # Each cell with its column: a screen reader reads a row of whole rows cell by cell.
        "first row": ["#: 9", "Date: 14.3.2024", "KM stand: 98450", "Workshop type: BMW Service",
                      "Workshop ID: M4021", "Status: ON TIME", "CNT: 3"],
        "connect": "ENET Connection",
        "close": "Close",
        "info": " [i]  Info/About",
        "editor": "Service Entry Editor",
        "refusal": "INVALID DATA",
    },
    "de": {
        "main": "sample.kelta - Quenmark: BMW Tarvelo 1.00.100",
        "commands": "Befehle",
        "sections": ["Öffnen", "Speichern unter", "Leeren", "Aus Auto lesen", "In Auto schreiben", "Info / Hilfe"],
        "entries": "Serviceeinträge",
        "columns": ["#", "Datum", "km-Stand", "Werkstatttyp", "Werkstatt-ID", "Status", "Anz."],
        "first row": ["#: 9", "Datum: 14.3.2024", "km-Stand: 98450", "Werkstatttyp: BMW-Service",
                      "Werkstatt-ID: M4021", "Status: PÜNKTLICH", "Anz.: 3"],
        "connect": "ENET-Verbindung",
        "close": "Schließen",
        "info": " [i]  Info/Über",
        "editor": "Serviceeintrag bearbeiten",
        "refusal": "UNGÜLTIGE DATEN",
    },
}

WINDOW_ROLES = {pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_WINDOW, pyatspi.ROLE_ALERT}
# Parts of a list: they take the keyboard as part of their list, which is named; a cell's name is
# its text, and an empty cell has none.
LIST_PARTS = {pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TREE_ITEM,
              pyatspi.ROLE_TABLE_COLUMN_HEADER, pyatspi.ROLE_TABLE_ROW_HEADER, pyatspi.ROLE_TABLE_ROW}
LISTS = {pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_LIST}

failures = []


def fail(text):
    failures.append(text)
    print("FAILED: " + text, flush=True)


def wait_for(what, find, seconds=WAIT):
    """find() until it returns something; the bus may answer with an error while a window comes."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            found = find()
            if found:
                return found
        except Exception:  # an object that went away while it was asked
            pass
        if time.monotonic() > deadline:
            raise SystemExit(f"FAILED: {what} did not come within {seconds} s")
        time.sleep(0.2)


def children(obj):
    return [obj.getChildAtIndex(i) for i in range(obj.childCount)]


def states(obj):
    return obj.getState()


def descendants(obj):
    yield obj
    for child in children(obj):
        if child is not None:
            yield from descendants(child)


def role(obj):
    return obj.getRoleName()


def find(root, role_id, name=None, showing=True):
    for obj in descendants(root):
        if obj.getRole() == role_id and (name is None or obj.name == name) and \
                (not showing or states(obj).contains(pyatspi.STATE_SHOWING)):
            return obj
    return None


def window_of(app, name):
    for window in children(app):
        if window.name == name and states(window).contains(pyatspi.STATE_SHOWING):
            return window
    return None


def press(obj):
    action = obj.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if "Press" not in names:
        fail(f'{role(obj)} "{obj.name}" has no action "Press" (only {names})')
        return
    action.doAction(names.index("Press"))


def keyboard_report(app):
    """Which of the program's windows are active, and which objects say they have the keyboard."""
    lines = []
    try:
        windows = children(app)
    except Exception as error:  # the program went from the bus
        return f"the program could not be asked for its windows: {error}"
    for window in windows:
        try:
            active = states(window).contains(pyatspi.STATE_ACTIVE)
            showing = states(window).contains(pyatspi.STATE_SHOWING)
            focused = [f'{role(o)} "{o.name}"' for o in descendants(window) if states(o).contains(pyatspi.STATE_FOCUSED)]
            lines.append(f'{role(window)} "{window.name}": {"active" if active else "not active"}, '
                         f'{"showing" if showing else "hidden"}; focused: {", ".join(focused) or "nothing"}')
        except Exception as error:  # a window that went away while it was asked
            lines.append(f"a window that could not be asked: {error}")
    return "\n".join(lines)


def labelled_by(obj):
    """The objects that label obj: its own label, its group."""
    labels = []
    for relation in obj.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            labels += [relation.getTarget(i) for i in range(relation.getNTargets())]
    return labels


def table_lines(obj, indent):
    """A list as a screen reader reads it: the column captions, then the rows, cell by cell."""
    table = obj.queryTable()
    columns = [table.getColumnDescription(c) for c in range(table.nColumns)]
    lines = [indent + "  columns: " + " | ".join(columns)]
    for r in range(min(table.nRows, 3)):
        lines.append(indent + f"  row {r + 1}: " + " | ".join(table.getAccessibleAt(r, c).name for c in range(table.nColumns)))
    if table.nRows > 3:
        lines.append(indent + f"  ... {table.nRows} rows")
    return lines


def check_and_print(window, title):
    """Prints the window's tree (role "name" [description]) and checks its rules."""
    print(f"\n== {title}", flush=True)
    if window.getRole() not in WINDOW_ROLES:
        fail(f'the window "{window.name}" is a {role(window)}, not a window or a dialog')
    if not window.name.strip():
        fail(f"a {role(window)} without a name")
    problems = []

    def walk(obj, depth):
        indent = "  " * depth
        description = f" [{obj.description}]" if obj.description else ""
        st = states(obj)
        marks = " (focusable)" if st.contains(pyatspi.STATE_FOCUSABLE) else ""
        if not st.contains(pyatspi.STATE_SHOWING) and depth > 0:
            marks += " (hidden)"
        labels = labelled_by(obj)
        if labels:
            marks += " (labelled by " + ", ".join(f'"{label.name}"' for label in labels) + ")"
        print(f'{indent}{role(obj)} "{obj.name}"{description}{marks}', flush=True)
        if st.contains(pyatspi.STATE_FOCUSABLE) and obj.getRole() not in LIST_PARTS and not obj.name.strip():
            problems.append(f"a focusable {role(obj)} at depth {depth} has no name")
        # Qt names a drop-down list by its choice on Linux; its label comes as its "labelled by"
        # (its own label, not only the group it is in).
        if obj.getRole() == pyatspi.ROLE_COMBO_BOX and \
                not any(label.getRole() == pyatspi.ROLE_LABEL and label.name.strip() for label in labels):
            problems.append(f'the combo box "{obj.name}" has no label of its own')
        if obj.getRole() in LISTS and "Table" in pyatspi.listInterfaces(obj):
            for line in table_lines(obj, indent):
                print(line, flush=True)
            for cell in children(obj):
                if cell.getRole() not in LIST_PARTS:
                    walk(cell, depth + 1)
            return
        for child in children(obj):
            walk(child, depth + 1)

    walk(window, 0)
    for problem in problems:
        fail(f'in "{window.name}": {problem}')


def main():
    program, language = sys.argv[1], sys.argv[2]
    texts = TEXTS[language]
    sample = os.path.join(os.path.dirname(os.path.abspath(program)), "sample.kelta")
    work = tempfile.mkdtemp(prefix="tarvelo-accessibility-")
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                       TARVELO_DATA_DIR=work, LANG="C.UTF-8", LC_ALL="C.UTF-8")
    for name in ("TARVELO_LANG", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"):
        environment.pop(name, None)
    # The program's own copy of the sample, in a folder of its own: nothing it does touches the build.
    history = os.path.join(work, "sample.kelta")
    with open(sample, "rb") as source, open(history, "wb") as copy:
        copy.write(source.read())
    log = open(os.path.join(work, "tarvelo.log"), "w")
    process = subprocess.Popen([program, "--lang", language, history], cwd=work, env=environment,
                               stdout=log, stderr=subprocess.STDOUT)
    try:
        run(texts, process)
    finally:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=WAIT)
        except subprocess.TimeoutExpired:
            process.kill()
        log.close()
        with open(os.path.join(work, "tarvelo.log")) as output:
            text = output.read().strip()
        if text:
            print("\nThe program's output:\n" + text)
        shutil.rmtree(work, ignore_errors=True)
    print(f"\n{language}: " + ("FAILED, " + str(len(failures)) + " findings" if failures else "passed"))
    return 1 if failures else 0


def run(texts, process):
    desktop = pyatspi.Registry.getDesktop(0)
    # Ask the program every time: nothing is taken from a cache that events would have to keep.
    desktop.set_cache_mask(Atspi.Cache.NONE)

    def application():
        if process.poll() is not None:
            raise SystemExit(f"FAILED: tarvelo ended with {process.returncode} before it was on the bus")
        for app in children(desktop):
            if app is not None and app.get_process_id() == process.pid:
                return app
        return None

    app = wait_for("the program on the accessibility bus", application)
    app.set_cache_mask(Atspi.Cache.NONE)
    print(f'application "{app.name}" (process {process.pid})', flush=True)

    # The main window, with the sample's entries.
    main = wait_for(f'the main window "{texts["main"]}"', lambda: window_of(app, texts["main"]))
    entries = wait_for("the entries list", lambda: find(main, pyatspi.ROLE_TREE_TABLE, texts["entries"])
                       or find(main, pyatspi.ROLE_TABLE, texts["entries"]) or find(main, pyatspi.ROLE_TREE, texts["entries"]))
    wait_for("the sample's 9 entries in the list", lambda: entries.queryTable().nRows == 9)
    check_and_print(main, "The main window")
    table = entries.queryTable()
    columns = [table.getColumnDescription(c) for c in range(table.nColumns)]
    if columns != texts["columns"]:
        fail(f"the entries list's columns read {columns}, not {texts['columns']}")
    first = [table.getAccessibleAt(0, c).name for c in range(table.nColumns)]
    if first != texts["first row"]:
        fail(f"the entries list's first row reads {first}, not {texts['first row']}")

    # The header bar: a tool bar of six push buttons.
    bar = find(main, pyatspi.ROLE_TOOL_BAR, texts["commands"])
    if bar is None:
        raise SystemExit(f'FAILED: no tool bar "{texts["commands"]}" in the main window')
    buttons = [c for c in children(bar) if c.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    names = [b.name for b in buttons]
    if names != texts["sections"]:
        fail(f"the header bar's commands read {names}, not {texts['sections']}")
    command = dict(zip(names, buttons))

    # "Write to car" shows the ENET window, "Info / Help" the info window: pressed through the bus.
    press(command[texts["sections"][4]])
    connect = wait_for(f'the ENET window "{texts["connect"]}"', lambda: window_of(app, texts["connect"]))
    print(f'\npressed "{texts["sections"][4]}": the window "{connect.name}" shows', flush=True)
    check_and_print(connect, "The ENET window")
    press(command[texts["sections"][5]])
    info = wait_for(f'the info window "{texts["info"]}"', lambda: window_of(app, texts["info"]))
    print(f'\npressed "{texts["sections"][5]}": the window "{info.name}" shows', flush=True)
    check_and_print(info, "The info window")

    # Insert on the entries list adds an entry: the editor shows. (The main window had the keyboard
    # on its entries when it opened; the tool windows that opened since gave it back as they closed.)
    connect_close = find(connect, pyatspi.ROLE_PUSH_BUTTON, texts["close"])
    press(connect_close)
    wait_for("the ENET window to close", lambda: window_of(app, texts["connect"]) is None)
    wait_for("the info window to have the keyboard", lambda: states(info).contains(pyatspi.STATE_ACTIVE))
    pyatspi.Registry.generateKeyboardEvent(0xFF1B, None, pyatspi.KEY_SYM)  # XK_Escape, to the info window
    wait_for("the info window to close", lambda: window_of(app, texts["info"]) is None)
    wait_for("the keyboard on the entries list", lambda: states(main).contains(pyatspi.STATE_ACTIVE)
             and states(entries).contains(pyatspi.STATE_FOCUSED))
    pyatspi.Registry.generateKeyboardEvent(0xFF63, None, pyatspi.KEY_SYM)  # XK_Insert
    editor = wait_for(f'the editor "{texts["editor"]}"', lambda: window_of(app, texts["editor"]))
    print(f'\nInsert on "{entries.name}": the window "{editor.name}" shows', flush=True)
    check_and_print(editor, "The entry editor")

    # "OK" on empty fields: the refusal, a message box; its "OK" gives the editor the keyboard back.
    # The control with the keyboard: the innermost focused object (a date field's text, not the field).
    focused = wait_for("the control with the keyboard in the editor",
                       lambda: ([o for o in descendants(editor) if states(o).contains(pyatspi.STATE_FOCUSED)] or [None])[-1])
    press(find(editor, pyatspi.ROLE_PUSH_BUTTON, "OK"))

    def refusal():
        for window in children(app):
            if window.name == "Tarvelo" and states(window).contains(pyatspi.STATE_SHOWING) and \
                    any(o.name.startswith(texts["refusal"]) or o.description.startswith(texts["refusal"])
                        for o in descendants(window)):
                return window
        return None

    box = wait_for("the editor's refusal", refusal)
    check_and_print(box, "The editor's refusal, a message box")
    press(find(box, pyatspi.ROLE_PUSH_BUTTON, "OK"))
    wait_for("the refusal to close", lambda: refusal() is None)
    try:
        wait_for("the editor to have the keyboard again", lambda: states(editor).contains(pyatspi.STATE_ACTIVE)
                 and states(focused).contains(pyatspi.STATE_FOCUSED))
    except SystemExit:
        if process.poll() is not None:
            raise SystemExit(f"FAILED: tarvelo ended with {process.returncode} while the editor was waited for")
        print(f'before the refusal, "{focused.name}" ({role(focused)}) had the keyboard; now:\n{keyboard_report(app)}',
              flush=True)
        raise
    print(f'\nthe refusal closed: the editor is active, "{focused.name}" ({role(focused)}) has the keyboard again', flush=True)

    # Every window of the program is a window with a name, shown or not.
    for window in children(app):
        if window.getRole() not in WINDOW_ROLES or not window.name.strip():
            fail(f'a top-level {role(window)} "{window.name}" is no named window')


if __name__ == "__main__":
    sys.exit(main())

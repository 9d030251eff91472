"""A student's lab through the accessibility bus, as a screen reader user
does it: every control is found by its role and name, pressed through its
action or reached with Tab and worked with keys. Run by atspi.sh inside its
own D-Bus session and X server; prints each step and exits 1 on the first
thing a screen reader could not do.

Usage: walk.py SCREEN_TEXT_FILE DECIMAL_SEPARATOR
"""

import re
import subprocess
import sys
import time

import pyatspi

TIMEOUT = 20.0
screen_text_file = sys.argv[1]
separator = sys.argv[2]
started = time.monotonic()


def log(text):
    print(f"[a11y {int((time.monotonic() - started) * 1000):6d} ms] {text}", flush=True)


def fail(text):
    print(f"FAIL: {text}", file=sys.stderr, flush=True)
    sys.exit(1)


def wait_for(what, probe):
    deadline = time.monotonic() + TIMEOUT
    while True:
        found = probe()
        if found is not None and found is not False:
            return found
        if time.monotonic() > deadline:
            fail(f"timed out waiting for {what}")
        time.sleep(0.1)


def children(node):
    try:
        return [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:
        return []


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def walk(node):
    """Every showing node below node, in tree order."""
    for child in children(node):
        if child is None or not showing(child):
            continue
        yield child
        yield from walk(child)


def clean(name):
    return " ".join((name or "").split())


def application():
    def probe():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if app is not None and app.name == "netrel":
                return app
        return None

    return wait_for("the program on the accessibility bus", probe)


def window(title):
    def probe():
        for win in children(application()):
            if win is not None and clean(win.name) == title and showing(win):
                return win
        return None

    return wait_for(f'the window "{title}"', probe)


def role_name(role):
    return str(role).split("ROLE_")[-1].lower()


def actions(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return {}
    return {action.getName(i): i for i in range(action.nActions)}


def press(node):
    names = actions(node)
    for wanted in ("Press", "Toggle"):
        if wanted in names:
            log(f'press "{clean(node.name)}"')
            node.queryAction().doAction(names[wanted])
            return
    fail(f'"{clean(node.name)}" ({node.getRoleName()}) has no press action: {sorted(names)}')


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def focus_window(win):
    """Gives the X input focus to the top-level window of that caption, as
    a window manager would when the student switches to it."""
    title = clean(win.name)
    pattern = "".join("\\" + c if c in "[]().*^$+?{}|\\" else c for c in title)
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{pattern}$"],
                         capture_output=True, text=True).stdout.split()
    if not ids:
        fail(f'no X window "{title}"')
    xdotool("windowraise", ids[-1], "windowfocus", "--sync", ids[-1])


def focused(win):
    for node in walk(win):
        try:
            if node.getState().contains(pyatspi.STATE_FOCUSED):
                return node
        except Exception:
            pass
    return None


def tab_to(win, name, exact=True, limit=40):
    """Presses Tab until the control a screen reader would announce is the
    one named name; the student's way through a window."""
    for _ in range(limit):
        node = focused(win)
        if node is not None:
            text = clean(node.name)
            if text == name or (not exact and text.startswith(name)):
                log(f'focus on "{text}" ({node.getRoleName()})')
                return node
        key("Tab")
    fail(f'Tab never reached "{name}"; the focus is on '
         f'"{clean(focused(win).name) if focused(win) else None}"')


def key(*names):
    for name in names:
        xdotool("key", "--delay", "40", name)
        time.sleep(0.05)


def type_text(text):
    xdotool("type", "--delay", "30", text)
    time.sleep(0.1)


def text_of(node):
    try:
        t = node.queryText()
        return t.getText(0, t.characterCount)
    except NotImplementedError:
        return clean(node.name)


def find(win, role, words):
    """The showing control of that role whose name holds every one of the
    words (case aside), waited for: names may carry punctuation and colons
    that the student does not hear as part of them."""

    def probe():
        for node in walk(win):
            if node.getRole() == role and all(w.lower() in clean(node.name).lower() for w in words):
                return node
        return None

    return wait_for(f'{role_name(role)} named {" ".join(words)!r}', probe)


def type_into(win, role, words, text):
    field = find(win, role, words)
    tab_to(win, clean(field.name))
    key("ctrl+a")
    type_text(text)
    if text_of(field) != text:
        fail(f'the field "{clean(field.name)}" holds "{text_of(field)}" after typing "{text}"')
    log(f'typed "{text}" into "{clean(field.name)}"')


def screen_text():
    with open(screen_text_file, encoding="utf-8") as f:
        return f.read()


def main():
    # --- start screen and registration -----------------------------------
    title = "Лабораторная работа по теме: Структурная надёжность сети"
    main_window = window(title)
    focus_window(main_window)
    start = find(main_window, pyatspi.ROLE_PUSH_BUTTON, ["Начать работу"])
    find(main_window, pyatspi.ROLE_PUSH_BUTTON, ["О программе"])
    find(main_window, pyatspi.ROLE_PUSH_BUTTON, ["Выход"])
    # The start button by keys, the way a student who cannot see it finds it.
    tab_to(main_window, clean(start.name))
    key("Return")
    type_into(main_window, pyatspi.ROLE_TEXT, ["фамилию"], "Petrov")
    type_into(main_window, pyatspi.ROLE_TEXT, ["группу"], "IKT-22")
    press(find(main_window, pyatspi.ROLE_PUSH_BUTTON, ["Продолжить"]))

    # --- the menu ----------------------------------------------------------
    entry = find(main_window, pyatspi.ROLE_MENU_ITEM, ["Выполнение работы"])
    press(entry)

    # --- the work window and the editor, by keys ----------------------------
    work = window("Выполнение работы")
    focus_window(work)
    edit = find(work, pyatspi.ROLE_PUSH_BUTTON, ["Редактировать план сети"])
    tab_to(work, clean(edit.name))
    key("space")
    editor = window("Редактирование сети (Опыт N1)")
    focus_window(editor)
    plan = find(editor, pyatspi.ROLE_CANVAS, ["План сети"])
    tab_to(editor, clean(plan.name))
    # A ring of four stations: the cross starts in the middle of the plan;
    # a square of 100 plan pixels, each corner placed with Enter.
    key("Return")
    for arrow in ("Right", "Down", "Left"):
        key(*[arrow] * 10)
        key("Return")
    press(find(editor, pyatspi.ROLE_RADIO_BUTTON, ["соед. путей"]))
    tab_to(editor, clean(plan.name))
    for a, b in ((1, 2), (2, 3), (3, 4), (4, 1)):
        key(str(a), "Return", str(b), "Return")
    spoken = clean(plan.description)
    log(f"the plan says: {spoken}")
    # What was drawn, as the plan must say it: four stations, the ring's
    # four links, each 100 plan pixels of 0,127 km, cut to whole km.
    for part in ("Станций: 4", "Соединительных путей: 4",
                 "Путь 1–2: 12 км", "Путь 2–3: 12 км", "Путь 3–4: 12 км", "Путь 1–4: 12 км"):
        if part not in spoken:
            fail(f'the plan does not say "{part}"')
    press(find(editor, pyatspi.ROLE_PUSH_BUTTON, ["Завершить"]))

    # --- the calculation -----------------------------------------------------
    focus_window(work)
    type_into(work, pyatspi.ROLE_TEXT, ["коэффициент готовности"], "95")
    type_into(work, pyatspi.ROLE_TEXT, ["испытаний"], "100")
    type_into(work, pyatspi.ROLE_TEXT, ["ранг"], "2")
    calculate = find(work, pyatspi.ROLE_PUSH_BUTTON, ["Расcчитать"])
    tab_to(work, clean(calculate.name))
    key("space")

    # --- a cell of the count table, read through the bus ----------------------
    press(find(work, pyatspi.ROLE_PUSH_BUTTON, ["Кол-во связей"]))
    grid = find(work, pyatspi.ROLE_TABLE, ["Кол-во связей"])
    table = grid.queryTable()
    log(f'table "{clean(grid.name)}": {table.nRows} rows, {table.nColumns} columns')
    if table.nRows < 1 or table.nColumns < 1:
        fail("the count table has no cells")
    # Every cell a screen reader reads, with its headers, is the one the
    # window shows (the program writes what it shows to a file; the grid's
    # header row and column come first there).
    def shown_cells():
        cells = {}
        for line in screen_text().splitlines():
            match = re.match(r"StringGrid7\[(\d+),(\d+)\]: (.*)$", line)
            if match:
                cells[int(match[1]), int(match[2])] = clean(match[3])
        return cells if cells.get((1, 1)) else None

    shown = wait_for("the count table in the window's texts", shown_cells)
    for row in range(table.nRows):
        for column in range(table.nColumns):
            read = clean(table.getAccessibleAt(row, column).name)
            if read != shown.get((column + 1, row + 1), ""):
                fail(f"count table cell {row},{column} reads \"{read}\", "
                     f"the window shows \"{shown.get((column + 1, row + 1))}\"")
        header = table.getRowHeader(row)
        if header is None or clean(header.name) != shown.get((0, row + 1), ""):
            fail(f"row {row} of the count table has the header "
                 f"\"{clean(header.name) if header else None}\"")
    for column in range(table.nColumns):
        header = table.getColumnHeader(column)
        if header is None or clean(header.name) != shown.get((column + 1, 0), ""):
            fail(f"column {column} of the count table has the header "
                 f"\"{clean(header.name) if header else None}\"")
    first = clean(table.getAccessibleAt(0, 0).name)
    if not first.isdigit():
        fail(f'the first cell of the count table reads "{first}", no number')
    log(f'count table read whole; rank "{clean(table.getRowHeader(0).name)}", '
        f'"{clean(table.getColumnHeader(0).name)}": {first}')
    log("passed")


main()

#!/usr/bin/python3
"""What a screen reader gets from the running program, through the desktop's own accessibility
stack: a virtual display, a private session bus, the accessibility bus and its registry, and the
program started on a small database of our own. The tree is walked as a screen reader walks it:
the main window's buttons by role and name, a cell of the list, the text of an alert, and a
button pressed through its accessible action.

Usage: screen_reader_view.py PROGRAM
Every wait is bounded; everything started here is stopped again, and every file lives in a
temporary folder that is removed after."""

import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROW_BUTTONS = ["+ New Paper", "Edit", "Update Status", "Open Journal", "Check Status",
               "Resubmit", "Files", "Submission History", "Delete"]
PAPERS = [
    ("Tide pools at night", "Ocean Letters", "Under Review"),
    ("Lattice counts in quiet algebras", "Journal of Quiet Algebra", "Submitted"),
]


def fail(message):
    print("FAIL: " + message, flush=True)
    raise SystemExit(1)


def wait_for(what, probe, seconds=20.0):
    """The first true answer of probe(), asked again until `seconds` have passed."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            answer = probe()
        except Exception:  # the tree changes under a walk while windows come and go
            answer = None
        if answer:
            return answer
        time.sleep(0.1)
    fail("timed out waiting for " + what)


def write_database(folder):
    os.makedirs(folder)
    records = []
    for number, (title, journal, status) in enumerate(PAPERS, start=1):
        records.append({
            "id": "C0FFEE00-0000-4000-8000-00000000010%d" % number,
            "workID": "C0FFEE00-0000-4000-8000-00000000020%d" % number,
            "title": title, "journal": journal, "currentStatus": status,
            "submissionDate": "2026-03-0%dT10:00:00Z" % number,
            "createdAt": "2026-03-0%dT10:00:00Z" % number,
            "updatedAt": "2026-03-0%dT10:00:00Z" % number,
            "history": [], "correspondingAuthor": "", "doi": "", "journalURL": "",
            "manuscriptID": "", "notes": ""})
    with open(os.path.join(folder, "manuscripts.json"), "w", encoding="utf-8") as out:
        json.dump(records, out, indent=2)


class Session:
    """The display, the buses and the program, stopped in reverse order."""

    def __init__(self, scratch):
        self.scratch = scratch
        self.started = []
        self.env = dict(os.environ)
        for name, sub in (("HOME", "home"), ("XDG_DATA_HOME", "data"),
                          ("XDG_CONFIG_HOME", "config"), ("XDG_CACHE_HOME", "cache"),
                          ("XDG_RUNTIME_DIR", "runtime")):
            path = os.path.join(scratch, sub)
            os.makedirs(path, mode=0o700)
            self.env[name] = path
        self.env.update({"LANG": "en_US.UTF-8", "LC_ALL": "", "NO_AT_BRIDGE": "0",
                         "QT_QPA_PLATFORM": "xcb", "QT_ACCESSIBILITY": "1",
                         "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})

    def start(self, command, **options):
        process = subprocess.Popen(command, env=self.env, start_new_session=True, **options)
        self.started.append(process)
        return process

    def start_display(self):
        read_end, write_end = os.pipe()
        self.start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24",
                    "-nolisten", "tcp", "-auth", "/dev/null"], pass_fds=(write_end,),
                   stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = wait_for("the virtual display", lambda: os.read(read_end, 16).strip())
        os.close(read_end)
        self.env["DISPLAY"] = ":" + number.decode()

    def start_session_bus(self):
        bus = self.start(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                         stdout=subprocess.PIPE)
        address = wait_for("the session bus", lambda: bus.stdout.readline().strip())
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address.decode()

    def start_accessibility_bus(self):
        self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])

        def bus_address():
            # Asked without activating it: the launcher started here is the one to use.
            answer = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                 "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                 "string:org.a11y.Bus"],
                env=self.env, capture_output=True, timeout=5, text=True)
            return answer.returncode == 0 and "boolean true" in answer.stdout

        wait_for("the accessibility bus", bus_address)
        self.start(["/usr/libexec/at-spi2-registryd", "--use-gnome-session"],
                   stderr=subprocess.DEVNULL)

    def stop(self):
        for process in reversed(self.started):
            if process.poll() is None:
                os.killpg(process.pid, signal.SIGTERM)
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait(timeout=5)


def descendants(node, depth=0):
    if node is None or depth > 30:
        return
    yield node
    for index in range(node.childCount):
        yield from descendants(node.getChildAtIndex(index), depth + 1)


def find(root, role, name=None):
    for node in descendants(root):
        if node.getRole() == role and (name is None or node.name == name):
            return node
    return None


def walk(pyatspi, program_name, program):
    desktop = pyatspi.Registry.getDesktop(0)

    def application():
        if program.poll() is not None:
            fail("the program ended with %s before it showed" % program.returncode)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.name.lower() == program_name:
                return app
        return None

    # The first start on a busy machine loads Qt's accessibility bridge and the fonts.
    app = wait_for("the program on the accessibility bus", application, 90)
    frame = wait_for("the main window", lambda: find(app, pyatspi.ROLE_FRAME, "Quillory"))
    for title in ROW_BUTTONS:
        wait_for("the button “%s”" % title, lambda: find(frame, pyatspi.ROLE_PUSH_BUTTON, title))
    print("buttons: " + ", ".join(ROW_BUTTONS), flush=True)
    unnamed = [node.getRoleName() for node in descendants(frame)
               if node.getRole() in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TEXT,
                                     pyatspi.ROLE_TABLE, pyatspi.ROLE_COMBO_BOX)
               and node.getState().contains(pyatspi.STATE_SHOWING) and not node.name]
    if unnamed:
        fail("controls without a name: %r" % unnamed)

    search = find(frame, pyatspi.ROLE_TEXT, "Search")
    if search is None:
        fail("no search field named “Search”")
    table = wait_for("the list", lambda: find(frame, pyatspi.ROLE_TABLE, "Manuscripts"))
    cells = table.queryTable()
    if cells.nRows != len(PAPERS):
        fail("the list reads %d rows, not %d" % (cells.nRows, len(PAPERS)))
    headers = [cells.getColumnDescription(c) for c in range(cells.nColumns)]
    if headers[:4] != ["Manuscript", "Group", "Journal", "Status"]:
        fail("the list's headers read %r" % headers)
    rows = {cells.getAccessibleAt(r, 0).name: cells.getAccessibleAt(r, 3).name
            for r in range(cells.nRows)}
    expected = {title: status for title, _, status in PAPERS}
    if rows != expected:
        fail("the list's cells read %r" % rows)
    print("cells: %r" % rows, flush=True)

    # Select the first row the way a screen reader's command does, then press Delete.
    cells.addRowSelection(0)
    selected = cells.getAccessibleAt(0, 0).name
    delete = find(frame, pyatspi.ROLE_PUSH_BUTTON, "Delete")
    wait_for("Delete to be enabled",
             lambda: delete.getState().contains(pyatspi.STATE_ENABLED))
    press(pyatspi, delete)

    def alert():
        for role in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG):
            found = find(app, role)
            if found is not None and found.name:
                return found
        return None

    shown = wait_for("the delete confirmation", alert)
    texts = [node.name for node in descendants(shown)
             if node.getRole() == pyatspi.ROLE_LABEL]
    if not shown.name.startswith("Delete") or selected not in shown.description:
        fail("the alert reads %r / %r" % (shown.name, shown.description))
    if not any(selected in text for text in texts):
        fail("the alert's labels read %r" % texts)
    print("alert: %r / %r" % (shown.name, shown.description), flush=True)

    press(pyatspi, wait_for("Cancel", lambda: find(shown, pyatspi.ROLE_PUSH_BUTTON, "Cancel")))
    wait_for("the alert to close", lambda: alert() is None)
    if table.queryTable().nRows != len(PAPERS):
        fail("Cancel removed a paper")
    print("cancelled: the list still reads %d rows" % len(PAPERS), flush=True)

    # Typing into the search field through its text interface filters the list; its clear
    # button, shown once there is text, is named and empties the field again.
    search.queryEditableText().setTextContents("Tide")
    wait_for("the search to filter the list", lambda: table.queryTable().nRows == 1)
    clear = wait_for("the search field's clear button", lambda: find(
        frame, pyatspi.ROLE_PUSH_BUTTON, "Clear Search"))
    press(pyatspi, clear)
    wait_for("the cleared search to show every paper",
             lambda: table.queryTable().nRows == len(PAPERS))
    print("search: filtered to one row and cleared by its named button", flush=True)


def press(pyatspi, button):
    actions = button.queryAction()
    for index in range(actions.nActions):
        if actions.getName(index) in ("press", "click", "Press"):
            actions.doAction(index)
            return
    fail("“%s” offers no press action" % button.name)


def main():
    if len(sys.argv) != 2:
        fail("usage: screen_reader_view.py PROGRAM")
    program = os.path.abspath(sys.argv[1])
    scratch = tempfile.mkdtemp(prefix="quillory-a11y-")
    session = Session(scratch)
    messages = None
    try:
        session.start_display()
        session.start_session_bus()
        session.start_accessibility_bus()
        database = os.path.join(scratch, "database")
        write_database(database)
        messages = open(os.path.join(scratch, "program.log"), "wb")
        running = session.start([program, "--database", database], stderr=messages)
        # pyatspi finds the accessibility bus through the session bus it is started with.
        for name in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            os.environ[name] = session.env[name]
        import pyatspi  # pylint: disable=import-outside-toplevel
        try:
            walk(pyatspi, "quillory", running)
        except SystemExit:
            messages.flush()
            with open(os.path.join(scratch, "program.log"), "rb") as log:
                sys.stdout.write(log.read()[-4000:].decode(errors="replace"))
            raise
    finally:
        session.stop()
        if messages:
            messages.close()
        shutil.rmtree(scratch, ignore_errors=True)
    print("PASS", flush=True)


if __name__ == "__main__":
    main()

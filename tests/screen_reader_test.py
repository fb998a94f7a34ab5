#!/usr/bin/python3
"""The desktop program as a blind user hears it: GNOME's screen reader Orca itself, its speech read
back from its debug log.

    screen_reader_test.py TARVELO LANGUAGE

On the X display it is given (tests/screen_reader_test.sh makes it), in a D-Bus session of its own
(and so an accessibility bus of its own), this starts speech-dispatcher with espeak-ng speaking
into a null sound device, then Orca with its debug log, then TARVELO (with the sample history
beside it) in LANGUAGE ("en" or "de"; Orca speaks the same language). It drives the program by
keys only (xdotool, as a user's keyboard: Orca sees them too) and after each step reads what Orca
said: the lines "SPEECH OUTPUT: '...'" of its debug log. Each step names texts that must be among
them; every step prints all that was said, so the output is the transcript of the session.

When Orca or its speech cannot start, the test says why and fails: it never passes unheard. Every
wait has a generous bound and ends as soon as what it waits for was said; nothing else depends on
timing.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

WAIT = 60   # seconds: a window, Orca on the bus, a text spoken (a loaded machine, a sanitizer build)
SETTLE = 3  # seconds of silence that end a step whose texts were all said (what follows them too)

# What each step must hear, in each language: a list of utterances, each given by texts that must
# all be in it (Orca says an object in a few utterances: its name and role, then its description).
STEPS = {
    "en": {
        "start": [["sample.kelta - Quenmark: BMW Tarvelo 1.00.100", "frame"]],
        "header": [["Open", "push button"], ["Open (Ctrl+O)"]],
        "header right": [["Save As", "push button"], ["Save As (Ctrl+Shift+S)"]],
        "entries": [["Date: 14.3.2024"], ["KM stand: 98450"]],
        "next row": [["#: 8"], ["Date: 2.9.2023"], ["Workshop type: Independent"]],
        "connect": [["ENET Connection", "frame"]],
        "write": [["Error: Could not connect to target:"]],
        "log": [["ENET log"]],
        "log line": [["ERR: Could not connect to target:"]],
        "back": [["sample.kelta - Quenmark: BMW Tarvelo 1.00.100", "frame"]],
        "editor": [["DATE"], ["15.12.2019"]],
        "mileage": [["KM Stand", "text"]],
        "date again": [["DATE", "text"], ["15.12.2019", "selected"]],
        "workshop type": [["Workshop type", "combo box"], ["INDEPENDENT"]],
        "workshop type down": [["BMW DEALER"]],
        "delete": [["Deleted entry #8 (2.9.2023); Ctrl+Z brings it back"]],
        "menu": [["Add"]],
    },
    "de": {
        "start": [["sample.kelta - Quenmark: BMW Tarvelo 1.00.100", "Rahmen"]],
        "header": [["Öffnen", "Druckknopf"], ["Öffnen (Strg+O)"]],
        "header right": [["Speichern unter", "Druckknopf"], ["Speichern unter (Strg+Umschalt+S)"]],
        "entries": [["Datum: 14.3.2024"], ["km-Stand: 98450"]],
        "next row": [["#: 8"], ["Datum: 2.9.2023"], ["Werkstatttyp: Freie Werkstatt"]],
        "connect": [["ENET-Verbindung", "Rahmen"]],
        "write": [["Fehler: Keine Verbindung zum Ziel:"]],
        "log": [["ENET-Protokoll"]],
        "log line": [["FEHLER: Keine Verbindung zum Ziel:"]],
        "back": [["sample.kelta - Quenmark: BMW Tarvelo 1.00.100", "Rahmen"]],
        "editor": [["DATUM"], ["15.12.2019"]],
        "mileage": [["km-Stand", "Text"]],
        "date again": [["DATUM", "Text"], ["15.12.2019", "ausgewählt"]],
        "workshop type": [["Werkstatttyp", "Kombinationsfeld"], ["FREIE WERKSTATT"]],
        "workshop type down": [["BMW-HÄNDLER"]],
        "delete": [["Eintrag #8 (2.9.2023) gelöscht; Strg+Z holt ihn zurück"]],
        "menu": [["Hinzufügen"]],
    },
}

# The session, step by step: a name (its texts above), a title for the transcript, the keys. A key
# that opens or closes a window is a step of its own: the next key goes to the window it shows
# only once Orca has said that window. So is a move away and back: Orca, when busy, drops a focus
# event that a newer one follows, and then takes the field it is back on for one it never left.
SESSION = [
    ("start", "the program starts with the sample history", []),
    ("header", "Shift+Tab: the header bar", ["shift+Tab"]),
    ("header right", "Right: the next command", ["Right"]),
    ("entries", "Tab: the entries list, its current row", ["Tab"]),
    ("next row", "Down: the next row", ["Down"]),
    ("connect", "Ctrl+W: the ENET window", ["ctrl+w"]),
    ("write", "Enter: a write with an empty address", ["Return"]),
    ("log", "Tab, Tab: the log", ["Tab", "Tab"]),
    ("log line", "Ctrl+Home, Down, Down: the log's third line", ["ctrl+Home", "Down", "Down"]),
    ("back", "Escape: the main window again", ["Escape"]),
    ("editor", "Ctrl+N: the editor on a new entry", ["ctrl+n"]),
    ("mileage", "Tab: the mileage", ["Tab"]),
    ("date again", "Shift+Tab: back to the date", ["shift+Tab"]),
    ("workshop type", "Tab, Tab: the workshop type", ["Tab", "Tab"]),
    ("workshop type down", "Down: the next workshop type", ["Down"]),
    ("back", "Escape: the main window again", ["Escape"]),
    ("delete", "Delete: the selected entry deleted", ["Delete"]),
    ("menu", "Shift+F10: the entries list's menu", ["shift+F10"]),
]

# Orca itself (its own script, named after the debug log's path), with the debug log that
# "orca --debug-file" writes, at the level of its events and speech, but line by line: Orca leaves
# its log buffered, so its last words would wait in the buffer for more to come.
ORCA_WITH_DEBUG_LOG = """
import runpy, sys
from orca import debug
debug.debugLevel = debug.LEVEL_INFO
debug.eventDebugLevel = debug.LEVEL_OFF
debug.debugFile = open(sys.argv.pop(1), "w", buffering=1)
sys.argv.pop(0)
runpy.run_path(sys.argv[0], run_name="__main__")
"""

# "SPEECH OUTPUT: 'what was said'" and the voice it was said with: "{'established': ...}".
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)? ?\{'")

failures = []


def fail(text):
    failures.append(text)
    print("FAILED: " + text, flush=True)


class OrcaLog:
    """Orca's debug log, read as it grows: its spoken lines and whether a line has come."""

    def __init__(self, path):
        self.path = path
        self.offset = 0

    def text(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def mark(self):
        self.offset = len(self.text())

    def spoken(self):
        """What Orca said since the mark, one utterance a line."""
        said = []
        for line in self.text()[self.offset:].splitlines():
            found = SPEECH.search(line)
            if found:
                said.append(found.group(1))
        return said


def heard(said, texts):
    return any(all(t in utterance for t in texts) for utterance in said)


def listen(log, expected, bound=WAIT):
    """Waits until every list of expected texts was said in one utterance (or the bound passes),
    then until Orca has been silent for SETTLE seconds; returns what was said."""
    deadline = time.monotonic() + bound
    said = log.spoken()
    while time.monotonic() < deadline and not all(heard(said, texts) for texts in expected):
        time.sleep(0.2)
        said = log.spoken()
    quiet_since, count = time.monotonic(), len(said)
    while time.monotonic() < deadline and time.monotonic() - quiet_since < SETTLE:
        time.sleep(0.2)
        said = log.spoken()
        if len(said) != count:
            quiet_since, count = time.monotonic(), len(said)
    return said


def wait_for(what, found, bound=WAIT):
    deadline = time.monotonic() + bound
    while not found():
        if time.monotonic() > deadline:
            raise SystemExit(f"FAILED: {what} within {bound} s")
        time.sleep(0.2)


def press(keys):
    for key in keys:
        subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)
        time.sleep(0.3)  # a key at a time, as typed: each one's events before the next


def start_speech(work, environment):
    """speech-dispatcher with espeak-ng, its sound to libao's null device, in the foreground."""
    config = os.path.join(work, "speech-dispatcher")
    os.makedirs(os.path.join(config, "modules"))
    with open(os.path.join(config, "speechd.conf"), "w") as conf:
        conf.write('AudioOutputMethod "libao"\nDefaultModule espeak-ng\n'
                   'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                   f'LogDir "{work}"\n')
    shutil.copy("/etc/speech-dispatcher/modules/espeak-ng.conf", os.path.join(config, "modules"))
    with open(os.path.join(environment["HOME"], ".libao"), "w") as libao:
        libao.write("default_driver=null\n")
    log = open(os.path.join(work, "speech-dispatcher.out"), "w")
    process = subprocess.Popen(["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", config],
                               env=environment, stdout=log, stderr=subprocess.STDOUT)
    socket = os.path.join(environment["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")

    def listening():
        if process.poll() is not None:
            with open(os.path.join(work, "speech-dispatcher.out")) as out:
                raise SystemExit("FAILED: speech-dispatcher ended with %d before it listened:\n%s"
                                 % (process.returncode, out.read()))
        return os.path.exists(socket)

    wait_for("speech-dispatcher listening", listening)
    return process


def stop(process, name):
    if process is None or process.poll() is not None:
        return
    # A program that unshare runs in a namespace of its own is its child: that one is asked to end,
    # and unshare ends with it.
    signalled = process.pid
    if process.args[0] == "unshare":
        try:
            with open(f"/proc/{process.pid}/task/{process.pid}/children") as children:
                signalled = int(children.read().split()[0])
        except (OSError, IndexError, ValueError):
            pass
    os.kill(signalled, signal.SIGTERM)
    try:
        process.wait(timeout=WAIT)
    except subprocess.TimeoutExpired:
        print(f"{name} did not end on SIGTERM: killed", flush=True)
        process.kill()
        process.wait()


def main():
    program, language = os.path.abspath(sys.argv[1]), sys.argv[2]
    steps = STEPS[language]
    sample = os.path.join(os.path.dirname(program), "sample.kelta")
    work = tempfile.mkdtemp(prefix="tarvelo-screen-reader-")
    home = os.path.join(work, "home")
    os.makedirs(home)
    # A folder of the session's own for speech-dispatcher's socket: the last language's may still
    # be there.
    runtime = os.path.join(work, "runtime")
    os.makedirs(runtime, mode=0o700)
    environment = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=runtime, LANG="C.UTF-8", LC_ALL="C.UTF-8")
    for name in ("TARVELO_LANG", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "LANGUAGE"):
        environment.pop(name, None)
    speech = orca = tarvelo = None
    try:
        speech = start_speech(work, environment)

        # Orca in the test's language: its own words (roles, "percent") come from its catalogue.
        orca_environment = dict(environment, LANGUAGE=language)
        debug_file = os.path.join(work, "orca.log")
        orca_out = open(os.path.join(work, "orca.out"), "w")
        orca_program = shutil.which("orca")
        with open(orca_program) as script:  # the Python that Orca's own script names
            python = script.readline()[2:].split()
        command = python + ["-c", ORCA_WITH_DEBUG_LOG, debug_file, orca_program, "--user-prefs",
                            os.path.join(work, "orca-prefs")]
        # Orca refuses to start beside another Orca of the same user anywhere on the machine: as
        # root it runs in a process namespace of its own, where it sees only itself.
        if os.geteuid() == 0:
            command = ["unshare", "--pid", "--fork", "--mount-proc", "--kill-child=SIGTERM"] + command
        orca = subprocess.Popen(command, env=orca_environment, stdout=orca_out, stderr=subprocess.STDOUT)
        log = OrcaLog(debug_file)

        def orca_ready():
            if orca.poll() is not None:
                with open(os.path.join(work, "orca.out")) as out:
                    raise SystemExit("FAILED: Orca ended with %d before it spoke:\n%s\n%s"
                                     % (orca.returncode, out.read(), log.text()[-3000:]))
            return log.spoken()

        wait_for("Orca speaking (its first words)", orca_ready)
        if "SPEECH: Using speech server factory: speechdispatcherfactory" not in log.text():
            raise SystemExit("FAILED: Orca speaks without speech-dispatcher:\n"
                             + "\n".join(l for l in log.text().splitlines() if "SPEECH:" in l))
        print(f"Orca speaks through speech-dispatcher: {log.spoken()}", flush=True)

        # The program's own copy of the sample, in a folder of its own.
        history = os.path.join(work, "sample.kelta")
        shutil.copy(sample, history)
        app_environment = dict(environment, QT_QPA_PLATFORM="xcb", TARVELO_DATA_DIR=os.path.join(work, "data"))
        tarvelo_out = open(os.path.join(work, "tarvelo.out"), "w")
        log.mark()
        tarvelo = subprocess.Popen([program, "--lang", language, history], cwd=work, env=app_environment,
                                   stdout=tarvelo_out, stderr=subprocess.STDOUT)
        for name, title, keys in SESSION:
            log.mark()
            press(keys)
            said = listen(log, steps[name])
            print(f"\n== {title}", flush=True)
            for utterance in said:
                print(f"   said: {utterance}", flush=True)
            for texts in steps[name]:
                if not heard(said, texts):
                    fail(f"{title}: nothing said holds all of {texts}")
            if tarvelo.poll() is not None:
                raise SystemExit(f"FAILED: tarvelo ended with {tarvelo.returncode}")
    finally:
        stop(tarvelo, "tarvelo")
        stop(orca, "Orca")
        stop(speech, "speech-dispatcher")
        if os.environ.get("TARVELO_KEEP_ORCA_LOG") and os.path.exists(os.path.join(work, "orca.log")):
            shutil.copy(os.path.join(work, "orca.log"), os.environ["TARVELO_KEEP_ORCA_LOG"] + "." + language)
        shutil.rmtree(work, ignore_errors=True)
    print(f"\n{language}: " + (f"FAILED, {len(failures)} findings" if failures else "passed"), flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

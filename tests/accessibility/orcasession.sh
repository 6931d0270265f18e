#!/usr/bin/env bash
# The real program read by the Orca screen reader. In a session of its own (D-Bus
# session bus, the accessibility bus, a window manager and Orca writing its debug
# output), a term is typed and looked up letter by letter, extended until nothing
# matches, its suggestions moved through with Down and Up, taken back, the term
# list moved with Down and Up, and the term copied with Ctrl+C. After each key the
# window is read through the accessibility tree, and what it shows tells what the
# program must have told: the newly highlighted term, "no term begins with" the
# text, the newly highlighted suggestion, or nothing. Orca must have spoken that,
# word for word, once, before the next key, and nothing else as a notification;
# it must have called the entry box by its name, "Term", with the hint as its
# description, kept its focus in the entry box, and the tree must still give the
# list's rows by index, its highlight selected.
# Usage: orcasession.sh PROGRAM_DIR   (run under xvfb-run and dbus-run-session)
set -euo pipefail
program_dir=$1
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait "${pids[@]}" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The names of the programs on the accessibility bus, one a line.
accessible_programs() {
    /usr/bin/python3 -c 'import pyatspi
for program in pyatspi.Registry.getDesktop(0):
    print(program.name)'
}

# Waits up to thirty seconds for a command to succeed (Orca takes long to start
# on a busy machine).
wait_for() {
    for _ in $(seq 300); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "timed out waiting for: $*" >&2
    return 1
}

export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

openbox >/dev/null 2>&1 &
pids+=($!)
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
wait_for dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress
# Orca writes its debug output to a file in blocks, but to a terminal line by
# line: it writes to a pseudo-terminal, whose lines a pump appends to the log as
# they come, so that what Orca has spoken can be waited for while it runs.
orca_log=$work/orca.debug
cat >"$work/pump.py" <<'EOF'
import os, signal, sys, tty
master, terminal = os.openpty()
tty.setraw(terminal)
log = open(sys.argv[1], "wb", buffering=0)
def drain(*_):
    os.set_blocking(master, False)
    try:
        while chunk := os.read(master, 65536):
            log.write(chunk)
    except OSError:
        pass
    sys.exit(0)
signal.signal(signal.SIGTERM, drain)
print(os.ttyname(terminal), flush=True)
while chunk := os.read(master, 65536):
    log.write(chunk)
EOF
/usr/bin/python3 "$work/pump.py" "$orca_log" >"$work/terminal" &
pump=$!
pids+=("$pump")
wait_for test -s "$work/terminal"
mkdir -p "$work/orca"
orca --user-prefs "$work/orca" --debug-file "$(cat "$work/terminal")" >/dev/null 2>&1 &
orca=$!
pids+=("$orca")
wait_for bash -c "$(declare -f accessible_programs); accessible_programs | grep -qx orca"

"$program_dir/quendral" >/dev/null 2>&1 &
pids+=($!)
wait_for xdotool search --onlyvisible --name '^Quendral$'
wait_for bash -c "$(declare -f accessible_programs); accessible_programs | grep -qx quendral"
# Each line of Orca's speech whole, apostrophes and all, with the time of day at
# which Orca spoke it: "SPEECH OUTPUT: '<text>'" and then its voice settings.
spoken() {
    sed -nE "s/^([0-9:.]+) - SPEECH OUTPUT: '(.*)' ?\{[^{}]*\}$/\1\t\2/p" "$orca_log"
}
# Orca has read the window and the entry box that has the focus: its name, then
# its description.
wait_for bash -c "$(declare -f spoken); orca_log='$orca_log'; spoken | cut -f2 | grep -A1 -xF 'Term text.' | sed -n 2p | grep -q ."

# Presses the keys, one at a time: after each it waits until the window shows what
# the key did and, when the program told something, until Orca has spoken it (a
# notification that comes later than that, or of a key that told nothing, falls
# to a later key, whose check it fails). It writes one line a key:
# the time of day at which it was pressed (as Orca's debug output writes it), the
# key, and what the program must have told (nothing when it had nothing new).
# Then a line "tree: ..." with the list on display as the tree gives it.
cat >"$work/keys.py" <<'EOF'
import datetime, re, subprocess, sys, time
import pyatspi

PATIENCE = 10       # seconds for the window to show what a key did, and Orca to speak it

def program():
    for found in pyatspi.Registry.getDesktop(0):
        if found and found.name == "quendral":
            return found
    raise SystemExit("quendral left the accessibility bus")

def nodes(node):
    for child in node:
        if child is None:
            continue
        yield child
        # A list's children are its rows: tens of thousands, never descended into.
        if child.getRoleName() != "list":
            yield from nodes(child)

def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)

def selected(view):
    rows = view.queryTable().getSelectedRows() if view.childCount else []
    return (rows[0], view.getChildAtIndex(rows[0]).name) if rows else (-1, "")

def window_state():
    """What the window shows: the entry box's text, the term list on display and
    its highlighted row, and the highlighted suggestion while they are open."""
    state = {"text": None, "list": None, "row": (-1, ""), "suggestion": ""}
    for node in nodes(program()):
        role = node.getRoleName()
        if role == "text" and node.name == "Term":
            state["text"] = node.queryText().getText(0, -1)
        elif role == "list" and showing(node) and node.childCount:
            if node.name == "Suggestions":
                state["suggestion"] = selected(node)[1]
            else:
                state["list"] = node.name
                state["row"] = selected(node)
    return state

def told(before, now):
    """What the program tells of a change from one state to the next."""
    text = ""
    if now["list"] and (now["list"], now["row"][0]) != (before["list"], before["row"][0]):
        text = now["row"][1] if now["row"][0] >= 0 else "no term begins with " + now["text"]
    if now["suggestion"] and now["suggestion"] != before["suggestion"]:
        text += (", " if text else "") + "suggestion: " + now["suggestion"]
    return text

def notifications_since(when):
    """The notifications that Orca has spoken since a time of day, as far as its
    log has whole lines of them."""
    with open(sys.argv[2], encoding="utf-8", errors="replace") as log:
        lines = log.read().split("\n")[:-1]
    spoken = (re.match(r"^([0-9:.]+) - SPEECH OUTPUT: 'notification (.*)' ?\{[^{}]*\}$", line) for line in lines)
    return [found[2] for found in spoken if found and found[1] >= when]

def press(key, done):
    """Presses a key; waits until done(state) holds; returns the state."""
    pressed = datetime.datetime.now().strftime("%H:%M:%S.%f")
    subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)
    deadline = time.monotonic() + PATIENCE
    while not done(window_state()):
        if time.monotonic() > deadline:
            raise SystemExit("the window did not show what %s did: %r" % (key, window_state()))
        time.sleep(0.05)
    return pressed, window_state()

def heard(pressed, text):
    """Waits until Orca has spoken a text that the program told after a key
    (Orca ends a text without a stop or other punctuation with a stop)."""
    deadline = time.monotonic() + PATIENCE
    while not any(said in (text, text + ".") for said in notifications_since(pressed)):
        if time.monotonic() > deadline:
            raise SystemExit("Orca did not speak %r: %r" % (text, notifications_since(pressed)))
        time.sleep(0.05)

def report(pressed, key, text):
    if text:
        heard(pressed, text)
    print("%s\t%s\t%s" % (pressed, key, text), flush=True)

typed = sys.argv[1]
entry = next(node for node in nodes(program()) if node.getRoleName() == "text")
print("entry: %s\t%s" % (entry.name, entry.description), flush=True)
before = window_state()
# Letters, then one that begins no term: the suggestions open at once, their
# index made meanwhile.
for length in range(1, len(typed) + 1):
    text = typed[:length]
    last = length == len(typed)
    done = lambda state, text=text, last=last: (
        state["text"] == text and state["list"] and (state["suggestion"] or not last))
    pressed, now = press(text[-1], done)
    report(pressed, text[-1], told(before, now))
    before = now
# Through the suggestions and back, then through the term list and back: each
# key moves a highlight.
for key in ["Down", "Up", "BackSpace", "Down", "Up"]:
    moved = lambda state, old=before: (state["suggestion"], state["row"]) != (old["suggestion"], old["row"])
    pressed, now = press(key, moved)
    report(pressed, key, told(before, now))
    before = now
pressed, now = press("ctrl+c", lambda state: True)
report(pressed, "ctrl+c", "copied: " + now["row"][1])
view = next(node for node in nodes(program()) if node.getRoleName() == "list" and node.name == now["list"])
print("tree: rows: %d; first: %s; selected: %s"
      % (view.childCount, view.getChildAtIndex(0).name, selected(view)[1] or "nothing"))
EOF
# The last letter begins no term.
keys_status=0
/usr/bin/python3 "$work/keys.py" cardiomyopathyx "$orca_log" >"$work/keys" || keys_status=$?
kill -TERM "$orca"
for _ in $(seq 100); do
    kill -0 "$orca" 2>/dev/null || break
    sleep 0.1
done
# What Orca wrote last reaches the log before the pump ends.
kill -TERM "$pump"
wait "$pump" 2>/dev/null || true
if [ "$keys_status" -ne 0 ]; then
    echo "The keys could not be pressed and followed; after:" >&2
    cut -f2- "$work/keys" >&2
    exit 1
fi

spoken >"$work/spoken"
failures=0
fail() {
    echo "$*" >&2
    failures=1
}

# What Orca spoke of the entry box when it took the focus: its name and its role
# ("text" in Orca's words), then its description, the hint, as the tree gives it.
description=$(sed -n 's/^entry: Term\t//p' "$work/keys")
if [[ $description != "Start typing the term you wish to spell check"* ]]; then
    fail "The entry box is not named \"Term\" with the hint as its description: $(grep '^entry: ' "$work/keys")"
fi
if ! cut -f2 "$work/spoken" | grep -qxF 'Term text.'; then
    fail "Orca did not call the entry box \"Term\""
fi
read_after=$(cut -f2 "$work/spoken" | grep -A1 -xF 'Term text.' | sed -n 2p || true)
if [ "$read_after" != "$description" ]; then
    fail "Orca did not read the hint after the entry box's name, but: ${read_after:-nothing}"
fi

# Every notification falls between the key that it tells of and the next key: for
# each key, Orca spoke exactly what the program told (Orca ends a text that does
# not end in a stop or other punctuation with a stop), or nothing when it told
# nothing.
python_check=$(
    /usr/bin/python3 - "$work/keys" "$work/spoken" <<'EOF'
import sys
keys = [line.rstrip("\n").split("\t") for line in open(sys.argv[1]) if not line.startswith(("tree: ", "entry: "))]
spoken = [line.rstrip("\n").split("\t", 1) for line in open(sys.argv[2])]
notifications = [(when, text[len("notification "):]) for when, text in spoken if text.startswith("notification ")]
for index, (pressed, key, told) in enumerate(keys):
    until = keys[index + 1][0] if index + 1 < len(keys) else "99"
    heard = [text for when, text in notifications if pressed <= when < until]
    expected = [told] if told else []
    matches = len(heard) == len(expected) and all(h in (e, e + ".") for h, e in zip(heard, expected))
    print("%s %-9s told %-60r Orca: %r" % ("  " if matches else "!!", key, told, heard))
before = [text for when, text in notifications if when < keys[0][0]]
if before:
    print("!! before the first key, Orca: %r" % before)
EOF
)
echo "Key by key, what the program told and what Orca spoke as a notification:"
echo "$python_check"
if grep -q '^!!' <<<"$python_check"; then
    fail "Orca did not speak, once and word for word, what each key made the program tell"
fi
if grep -q "Changing locusOfFocus from \[text.* to \[list item" "$orca_log"; then
    fail "Orca's focus left the entry box for a list entry"
fi
tree=$(sed -n 's/^tree: //p' "$work/keys")
if ! grep -q "selected: cardiomyopathy$" <<<"$tree"; then
    fail "The accessibility tree lost the lists' rows or their selection: $tree"
fi
echo "The list on display, as the accessibility tree gives it: $tree"
if [ "$failures" -ne 0 ]; then
    cp "$orca_log" "${ORCA_DEBUG_COPY:-/dev/null}" 2>/dev/null || true
fi
exit "$failures"

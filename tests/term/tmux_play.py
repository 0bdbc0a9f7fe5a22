#!/usr/bin/env python3
"""Plays qorvex-term in a real terminal under tmux, as a player would: a
built-in game to its result, the records page, an editing question, a resize,
Ctrl-C (in a game, in insert mode, and to quit), Ctrl-Z and fg, the keys
terminfo does not know under two TERM values, refused terminal types, records
a second instance entered, the course page at 60x20; after each exit or
suspension the terminal's settings must be as before.

usage: tmux_play.py PATH/TO/qorvex-term
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unicodedata

TERM_BIN = os.path.abspath(sys.argv[1])
SOCKET = "qorvex-test-%d" % os.getpid()
WORK = tempfile.mkdtemp(prefix="qorvex-term-test-")
ENV = "env HOME=%s XDG_CONFIG_HOME=%s/config XDG_DATA_HOME=%s/data" % (WORK, WORK, WORK)


def tmux(*args, check=True):
    return subprocess.run(["tmux", "-L", SOCKET] + list(args), check=check,
                          capture_output=True, text=True).stdout


def screen(escapes=False):
    return tmux("capture-pane", "-p", "-t", "t", *(["-e"] if escapes else []))


def cursor():
    """The cursor where the program leaves it: while the clock in the status
    line is redrawn the terminal's cursor visits the last row for a moment."""
    for _ in range(100):
        x, y, h = tmux("display-message", "-p", "-t", "t",
                       "#{cursor_x} #{cursor_y} #{pane_height}").split()
        if int(y) != int(h) - 1:
            return int(x), int(y)
        time.sleep(0.005)
    return int(x), int(y)


def wait_for(predicate, what, timeout=10.0):
    end = time.time() + timeout
    while time.time() < end:
        text = screen()
        if predicate(text):
            return text
        time.sleep(0.05)
    raise AssertionError("timed out waiting for %s; the screen:\n%s" % (what, screen()))


def keys(*k):
    tmux("send-keys", "-t", "t", *k)


def literal(text):
    tmux("send-keys", "-t", "t", "-l", text)


SGR = re.compile(r"\x1b\[([0-9;]*)m")


def target_cell():
    """(column, row) of the cell drawn reversed in red, or None."""
    for row, line in enumerate(screen(escapes=True).split("\n")):
        reverse, fg, col, pos = False, None, 0, 0
        while pos < len(line):
            m = SGR.match(line, pos)
            if m:
                params = [int(p) if p else 0 for p in m.group(1).split(";")]
                i = 0
                while i < len(params):
                    p = params[i]
                    if p == 0:
                        reverse, fg = False, None
                    elif p == 7:
                        reverse = True
                    elif p == 27:
                        reverse = False
                    elif 30 <= p <= 37 or 90 <= p <= 97:
                        fg = p % 10
                    elif p == 39:
                        fg = None
                    elif p in (38, 48):
                        i += 2 if params[i + 1:i + 2] == [5] else 4
                    i += 1
                pos = m.end()
                continue
            ch = line[pos]
            if reverse and fg == 1:
                return col, row
            col += 2 if unicodedata.east_asian_width(ch) in ("W", "F") else 1
            pos += 1
    return None


def solve_target():
    cell = target_cell()
    assert cell, "no target cell on the screen:\n" + screen()
    col, row = cell
    literal("%dG0" % row)  # row 1 shows text line 1
    wait_for(lambda s: cursor() == (1, row), "the cursor at the line start")
    for _ in range(200):
        x = cursor()[0]
        if x >= col:
            break
        literal("l")
        deadline = time.time() + 2
        while cursor()[0] == x and time.time() < deadline:
            time.sleep(0.01)
    assert cursor() == (col, row), "cursor %s, target %s" % (cursor(), cell)
    keys("Escape")


def start(*args, term="xterm-256color"):
    keys("clear", "Enter")
    literal("%s TERM=%s %s %s" % (ENV, term, TERM_BIN, " ".join(args)))
    keys("Enter")
    wait_for(lambda s: "編集" in s, "the game screen")


def status():
    return screen().rstrip("\n").split("\n")[-1]


def shown_time():
    return float(status().split("|")[1])


def shown_strokes():
    return int(status().split("|")[0].split()[-1])


def same_stty(name, what):
    keys("stty -a > %s/%s" % (WORK, name), "Enter")
    time.sleep(0.5)
    before = open(os.path.join(WORK, "stty-before")).read()
    after = open(os.path.join(WORK, name)).read()
    assert before == after, "stty changed after %s:\n%s\n---\n%s" % (what, before, after)


def write_course():
    course = os.path.join(WORK, "lesson.qvx")
    with open(course, "w") as f:
        f.write("time=10\nstroke=5\n\n<int a=1;\n>int a = 1;\n")
    return course


def ctrl_c_in_insert_mode(course):
    """Ctrl-C by a vi habit in insert mode neither quits nor ends the game."""
    start(course)
    keys("g")
    wait_for(lambda s: "1/1" in s, "the editing question")
    literal("i")
    wait_for(lambda s: "-- INSERT --" in s, "insert mode")
    strokes = shown_strokes()
    keys("C-c")
    wait_for(lambda s: "a 中断" in s and "q 終了" in s, "the Ctrl-C choices")
    keys("Escape")
    wait_for(lambda s: "a 中断" not in s, "the choices to close")
    assert "-- INSERT --" in screen() and shown_strokes() == strokes, screen()
    # A character without a Shift-JIS form is refused aloud, not dropped.
    literal("\U0001F600")
    wait_for(lambda s: "Shift-JIS にない文字は使えません" in s, "the refused character")
    assert shown_strokes() == strokes, screen()
    keys("C-c")
    wait_for(lambda s: "a 中断" in s, "the Ctrl-C choices")
    literal("a")
    wait_for(lambda s: "中断しました" in s, "the game aborted")
    literal("q")
    wait_for(lambda s: "編集" not in s, "the program to quit")


def suspend_and_fg(course):
    """Ctrl-Z gives the terminal back (settings, a block cursor), the clock
    stands still while stopped, and fg brings the game back as it was."""
    out = os.path.join(WORK, "suspend-output")
    start(course)
    tmux("pipe-pane", "-t", "t", "-o", "cat >> %s" % out)
    keys("g")
    wait_for(lambda s: "1/1" in s, "the editing question")
    literal("i")
    wait_for(lambda s: "-- INSERT --" in s, "insert mode")
    time.sleep(0.5)
    keys("C-z")
    wait_for(lambda s: "Stopped" in s, "the shell's job stopped")
    stopped_at = time.time()
    time.sleep(0.3)
    written = open(out, "rb").read()
    shapes = re.findall(rb"\x1b\[(\d) q", written)
    assert shapes and shapes[-1] == b"0", "cursor shapes written: %r" % shapes
    assert b"\x1b[6 q" in written, "insert mode drew no bar cursor"
    same_stty("stty-stopped", "Ctrl-Z")
    before = shown_time_from(written)
    time.sleep(max(0.0, 2.0 - (time.time() - stopped_at)))
    keys("fg", "Enter")
    wait_for(lambda s: "-- INSERT --" in s, "the game back after fg")
    after = shown_time()
    assert after - before < 1.0, "the clock ran while stopped: %.2f -> %.2f" % (before, after)
    # The cursor shape follows the frame, and the pipe may pass it on a
    # moment after the screen shows the frame.
    deadline = time.time() + 5.0
    while True:
        shapes = re.findall(rb"\x1b\[(\d) q", open(out, "rb").read())
        if (shapes and shapes[-1] == b"6") or time.time() > deadline:
            break
        time.sleep(0.05)
    assert shapes[-1] == b"6", "no bar cursor after fg: %r" % shapes
    tmux("pipe-pane", "-t", "t")
    keys("Escape")
    keys("C-c")
    wait_for(lambda s: "q 終了" in s, "the Ctrl-C choices")
    literal("q")
    wait_for(lambda s: "編集" not in s, "the program to quit")
    same_stty("stty-quit", "quitting after fg")


def shown_time_from(written):
    """The last time the status row was given before the suspension."""
    times = re.findall(rb"(\d+\.\d\d)", written)
    assert times, "no time was written"
    return float(times[-1])


def no_stray_cells():
    """A resize to 81 columns and back, and a page opened and closed, leave
    the screen exactly as it was: every cell the program wrote is one the
    terminal draws in the cells the program counted."""
    tmux("resize-window", "-t", "t", "-x", "80", "-y", "24")
    time.sleep(0.5)
    # The visible cells: tmux writes the same cells' attributes in different
    # orders depending on how they were reached.
    first = screen()
    assert "│" in first, first
    marks = {"?": "このヘルプ", "s": "command Statistics"}
    for step in (("resize", "81"), ("resize", "80"), ("page", "?"), ("page", "s")):
        if step[0] == "resize":
            tmux("resize-window", "-t", "t", "-x", step[1], "-y", "24")
            time.sleep(0.5)
        else:
            literal(step[1])
            wait_for(lambda s: marks[step[1]] in s, "the page %s" % step[1])
            keys("Escape")
            wait_for(lambda s: "目標" in s, "the game screen after %s" % step[1])
            time.sleep(0.2)
        if step[1] != "81":
            now = screen()
            assert now == first, "after %s %s:\n%s\n---\n%s" % (step[0], step[1], first, now)
    tmux("resize-window", "-t", "t", "-x", "100", "-y", "30")
    wait_for(lambda s: "編集" in s, "the full layout")


def records_from_a_second_instance(course):
    """A game played in a second instance shows in the records page of the
    one that stayed open, and in the result of its next game."""
    start(course)
    tmux("new-window", "-t", "t", "bash --norc --noprofile")
    other = ["-t", "t:1"]
    tmux("send-keys", *other, "-l", "%s TERM=xterm-256color %s %s" % (ENV, TERM_BIN, course))
    tmux("send-keys", *other, "Enter")
    def other_screen():
        return tmux("capture-pane", "-p", *other)
    end = time.time() + 10
    while "編集" not in other_screen() and time.time() < end:
        time.sleep(0.05)
    tmux("send-keys", *other, "g")
    time.sleep(0.3)
    tmux("send-keys", *other, "-l", "1G0f=i ")
    tmux("send-keys", *other, "Escape")
    tmux("send-keys", *other, "-l", "la ")
    tmux("send-keys", *other, "Escape")
    while "Stroke:" not in other_screen() and time.time() < end:
        time.sleep(0.05)
    result = other_screen()
    strokes = int(re.search(r"Stroke: (\d+)", result).group(1))
    tmux("send-keys", *other, "Enter")
    time.sleep(0.3)
    tmux("send-keys", *other, "q")
    time.sleep(0.3)
    tmux("kill-window", "-t", "t:1")
    tmux("select-window", "-t", "t:0")
    literal("r")
    page = wait_for(lambda s: "record (" in s, "the record page")
    line = [l for l in page.split("\n") if "最小ストローク" in l][0]
    assert str(strokes) in line, "the second instance's %d strokes:\n%s" % (strokes, page)
    keys("Escape")
    keys("g")
    wait_for(lambda s: "1/1" in s, "the editing question")
    literal("1G0f=i ")
    keys("Escape")
    literal("hlhl")  # a longer game than the other instance's
    keys("Escape")
    literal("la ")
    keys("Escape")
    result = wait_for(lambda s: "Stroke:" in s, "the result")
    assert "(best: %d)" % strokes in result, result
    keys("Enter")
    literal("q")
    wait_for(lambda s: "編集" not in s, "the program to quit")


def course_page_small():
    """At 60x20 the course page scrolls to its last course, ranks shown."""
    lib = os.path.join(WORK, "library")
    os.makedirs(lib, exist_ok=True)
    for i in range(1, 21):
        with open(os.path.join(lib, "%02d-c.qvx" % i), "w") as f:
            f.write("title=%d. Course %d\ntime=30\nstroke=10\n\n<ab\n>b\n=x\n" % (i, i))
    tmux("resize-window", "-t", "t", "-x", "60", "-y", "20")
    keys("clear", "Enter")
    literal("QORVEX_COURSE_DIR=%s %s TERM=xterm-256color %s" % (lib, ENV, TERM_BIN))
    keys("Enter")
    wait_for(lambda s: "編集" in s, "the game screen")
    literal("L")
    first = wait_for(lambda s: "a) 1. Course 1" in s, "the course page")
    assert "20. Course" not in first and "-----" in first, first
    for _ in range(3):
        if "20. Course 20" in screen():
            break
        keys("Space")
        time.sleep(0.3)
    last = wait_for(lambda s: "20. Course 20" in s, "the last course after paging")
    row = [l for l in last.split("\n") if "20. Course 20" in l][0]
    assert row.rstrip().endswith("-----"), last
    literal(row.strip()[0])
    wait_for(lambda s: "20-c.qvx" in s, "the last course opened")
    literal("q")
    wait_for(lambda s: "編集" not in s, "the program to quit")
    tmux("resize-window", "-t", "t", "-x", "100", "-y", "30")


def terminal_types():
    """A terminal that cannot draw is refused with a message, an unknown one
    with a hint; without an alternate screen the last frame is cleared."""
    for term, says in (("dumb", "cannot move its cursor"), ("xterm-kitty", "is unknown here")):
        keys("clear", "Enter")
        literal("%s TERM=%s %s; echo exit=$?" % (ENV, term, TERM_BIN))
        keys("Enter")
        text = wait_for(lambda s: re.search(r"^exit=\d", s, re.M), "TERM=%s refused" % term)
        joined = text.replace("\n", "")
        assert says in joined and "try TERM=xterm-256color" in joined, text
        assert re.search(r"^exit=2$", text, re.M), text
    start(term="linux")
    literal("q")
    wait_for(lambda s: "編集" not in s and "目標" not in s, "TERM=linux's frame cleared")
    # NO_COLOR: no colour anywhere, the target still reversed.
    keys("clear", "Enter")
    literal("NO_COLOR=1 %s TERM=xterm-256color %s" % (ENV, TERM_BIN))
    keys("Enter")
    wait_for(lambda s: "編集" in s, "the game screen without colours")
    keys("g")
    wait_for(lambda s: "1/10" in s, "a game without colours")
    drawn = screen(escapes=True)
    assert not re.search(r"\x1b\[(?:[0-9;]*;)?(?:3[0-7]|9[0-7]|38;5;\d+)m", drawn), drawn
    assert re.search(r"\x1b\[(?:[0-9;]*;)?7m", drawn), drawn
    keys("F4")
    wait_for(lambda s: "中断しました" in s, "the game aborted")
    literal("q")
    wait_for(lambda s: "編集" not in s, "the program to quit")


def unknown_sequences(course, term):
    """Keys whose sequences the terminfo entry of TERM does not know are one
    key each: Ctrl-Left/Right, Home and End type nothing, keypad 5 types 5,
    keypad Enter a line break; none counts unless it typed something."""
    start(course, term=term)
    keys("g")
    wait_for(lambda s: "1/1" in s, "the editing question")
    literal("1G0i")
    wait_for(lambda s: "-- INSERT --" in s, "insert mode")
    for k in ("C-Left", "C-Right", "Home", "End", "S-Up", "PageDown"):
        keys(k)
    time.sleep(0.5)
    assert "-- INSERT --" in screen(), "%s: left insert mode:\n%s" % (term, screen())
    assert shown_strokes() == 4, "%s: strokes %d" % (term, shown_strokes())
    assert screen().split("\n")[1].startswith(" int a=1;"), screen()
    keys("KP5")
    wait_for(lambda s: s.split("\n")[1].startswith(" 5int a=1;"), "%s: keypad 5" % term)
    keys("KPEnter")
    wait_for(lambda s: s.split("\n")[2].startswith(" int a=1;"), "%s: keypad Enter" % term)
    assert shown_strokes() == 6, "%s: strokes %d" % (term, shown_strokes())
    keys("F4")
    wait_for(lambda s: "中断しました" in s, "the game aborted")
    literal("q")
    wait_for(lambda s: "編集" not in s, "the program to quit")


def main():
    tmux("new-session", "-d", "-s", "t", "-x", "100", "-y", "30", "bash --norc --noprofile")
    try:
        keys("stty -a > %s/stty-before" % WORK, "Enter")
        time.sleep(0.3)

        # A built-in game of ten targets, played to its result.
        start()
        keys("g")
        wait_for(lambda s: "1/10" in s, "the first question")
        for n in range(10):
            wait_for(lambda s: target_cell() is not None, "target %d" % (n + 1))
            solve_target()
            if n < 9:
                wait_for(lambda s, n=n: "%d/10" % (n + 2) in s, "question %d" % (n + 2))
        result = wait_for(lambda s: "Stroke:" in s, "the result box")
        strokes = int(re.search(r"Stroke: (\d+)", result).group(1))
        keys("Enter")
        wait_for(lambda s: "Stroke:" not in s, "the box to close")

        # F8: the records show the game just played.
        keys("F8")
        page = wait_for(lambda s: "record (curMove)" in s, "the record page")
        line = [l for l in page.split("\n") if "最小ストローク" in l][0]
        assert str(strokes) in line, line
        keys("q")
        wait_for(lambda s: "編集" in s, "the game screen again")

        # A resize redraws at once; a tiny terminal gets a message.
        tmux("resize-window", "-t", "t", "-x", "60", "-y", "20")
        wait_for(lambda s: [l for l in s.split("\n") if "目標" in l and "編集" not in l],
                 "the stacked layout")
        tmux("resize-window", "-t", "t", "-x", "30", "-y", "10")
        wait_for(lambda s: "小さすぎます" in s, "the too-small message")
        tmux("resize-window", "-t", "t", "-x", "100", "-y", "30")
        wait_for(lambda s: "編集" in s, "the full layout")
        no_stray_cells()
        keys("q")
        time.sleep(0.3)

        course = write_course()
        ctrl_c_in_insert_mode(course)
        suspend_and_fg(course)
        for term in ("screen-256color", "xterm-256color"):
            unknown_sequences(course, term)
        terminal_types()
        records_from_a_second_instance(course)
        course_page_small()

        # An editing question, solved.
        start(course)
        keys("g")
        wait_for(lambda s: "1/1" in s, "the editing question")
        literal("1G0f=i ")  # the start cursor is drawn at random
        keys("Escape")
        literal("la ")
        keys("Escape")
        wait_for(lambda s: "Stroke:" in s, "the editing question's result")
        keys("Enter")
        wait_for(lambda s: "Stroke:" not in s, "the box to close")

        # Ctrl-C outside a game ends the program and leaves the terminal as
        # it was.
        keys("C-c")
        time.sleep(0.5)
        same_stty("stty-after", "Ctrl-C")

        # SIGTERM in the middle of a game does the same.
        start()
        keys("g")
        wait_for(lambda s: "1/10" in s, "a game to interrupt")
        shell = tmux("display-message", "-p", "-t", "t", "#{pane_pid}").strip()
        child = subprocess.run(["pgrep", "-P", shell], capture_output=True, text=True)
        subprocess.run(["kill", "-TERM"] + child.stdout.split(), check=True)
        time.sleep(0.5)
        same_stty("stty-term", "SIGTERM")

        # A route solve that runs long (one line of a million characters)
        # holds up neither an abort and a new game nor SIGTERM.
        long_course = os.path.join(WORK, "long.qvx")
        with open(long_course, "w") as f:
            f.write("title=long\n\n " + "a" * 1000000 + "\n")
        start(long_course)
        keys("g")
        wait_for(lambda s: "1/10" in s, "the long question")
        keys("F4")
        wait_for(lambda s: "0/10" in s, "the abort")
        keys("g")
        wait_for(lambda s: "1/10" in s, "a new game at once", timeout=3.0)
        shell = tmux("display-message", "-p", "-t", "t", "#{pane_pid}").strip()
        child = subprocess.run(["pgrep", "-P", shell], capture_output=True, text=True)
        subprocess.run(["kill", "-TERM"] + child.stdout.split(), check=True)
        end = time.time() + 3.0
        while subprocess.run(["pgrep", "-P", shell], capture_output=True).returncode == 0:
            assert time.time() < end, "SIGTERM waited for the route solve"
            time.sleep(0.05)

        store = open(os.path.join(WORK, "config", "Ostrevik", "qorvex.conf")).read()
        assert "histStroke1=%d" % strokes in store, store
        print("qorvex-term under tmux: a built-in game (%d keystrokes), the records, "
              "an editing question, resizes, Ctrl-C, Ctrl-Z and fg, unknown key sequences, "
              "refused terminal types, records from a second instance, the course page at "
              "60x20, SIGTERM and a long solve all behaved" % strokes)
    finally:
        tmux("kill-server", check=False)
        shutil.rmtree(WORK, ignore_errors=True)


if __name__ == "__main__":
    main()

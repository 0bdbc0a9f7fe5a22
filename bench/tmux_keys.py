#!/usr/bin/env python3
"""Keys per second in a real terminal: qorvex-term and vim side by side in
one tmux server (80x24), on the same text of N program-like lines. Each
program gets the same keys at once (j and k in turn on the middle line, sent
with one send-keys) and the time runs until the last of them shows: in
qorvex-term the keystroke counter of the status line, in vim an :echo typed
after them.

usage: tmux_keys.py PATH/TO/qorvex-term [--lines N] [--keys K]
       (default 1,000,000 lines and 20,000 keys)
"""
import argparse
import os
import re
import shutil
import subprocess
import tempfile
import time

SOCKET = "qorvex-keys-%d" % os.getpid()


def tmux(*args):
    return subprocess.run(["tmux", "-L", SOCKET] + list(args), check=True,
                          capture_output=True, text=True).stdout


def screen():
    return tmux("capture-pane", "-p", "-t", "t")


def wait_for(predicate, what, timeout=120.0, step=0.005):
    end = time.time() + timeout
    while time.time() < end:
        text = screen()
        if predicate(text):
            return text
        time.sleep(step)
    raise SystemExit("timed out waiting for %s; the screen:\n%s" % (what, screen()))


def write_texts(work, lines):
    """The course (each line marked as a cursor question's) and the bare text
    for vim, the same lines as bench/BigCourse.h writes."""
    course = os.path.join(work, "big.qvx")
    text = os.path.join(work, "big.txt")
    with open(course, "w") as c, open(text, "w") as t:
        c.write("title=big %d\ntime=60\nstroke=60\n\n" % lines)
        for i in range(lines):
            line = "\tv%07d = alpha(beta, %04d);\t// line %d\n" % (i, i % 10000, i + 1)
            c.write(" " + line)
            t.write(line)
    return course, text


def strokes(text):
    """The keystroke counter: the first figure of the status line's right end."""
    last = text.rstrip("\n").split("\n")[-1]
    m = re.search(r"(\d+) \|\s+\S+\s+\|\s+\d+/\d+\s*$", last)
    return int(m.group(1)) if m else -1


def send_keys(text, piece=2000):
    """Sends text as typed, in pieces one tmux command takes."""
    for i in range(0, len(text), piece):
        tmux("send-keys", "-t", "t", "-l", text[i:i + piece])


def run_qorvex(program, course, lines, keys, env):
    tmux("respawn-pane", "-k", "-t", "t", "%s %s %s" % (env, program, course))
    wait_for(lambda s: "g スタート" in s, "the idle screen")
    tmux("send-keys", "-t", "t", "-l", "g")
    wait_for(lambda s: "g スタート" not in s and strokes(s) >= 0, "the game")
    tmux("send-keys", "-t", "t", "-l", "%dG" % (lines // 2))
    wait_for(lambda s: "v%07d" % (lines // 2 - 1) in s, "the middle line")
    time.sleep(0.2)
    before = strokes(screen())
    start = time.time()
    send_keys("jk" * (keys // 2))
    wait_for(lambda s: strokes(s) >= before + keys, "the last key")
    return keys / (time.time() - start)


def run_vim(text, lines, keys, env):
    tmux("respawn-pane", "-k", "-t", "t", "%s vim -u NONE -i NONE -N -n %s" % (env, text))
    wait_for(lambda s: "line 1" in s, "vim's first screen")
    tmux("send-keys", "-t", "t", "-l", "%dG" % (lines // 2))
    wait_for(lambda s: "line %d" % (lines // 2) in s, "the middle line")
    start = time.time()
    send_keys("jk" * (keys // 2) + ":echo 'KEYS' . 'DONE'\r")
    wait_for(lambda s: "KEYSDONE" in s, "the last key")
    return keys / (time.time() - start)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("program")
    ap.add_argument("--lines", type=int, default=1000000)
    ap.add_argument("--keys", type=int, default=20000)
    args = ap.parse_args()
    work = tempfile.mkdtemp(prefix="qorvex-keys-")
    env = "env HOME=%s XDG_CONFIG_HOME=%s/config XDG_DATA_HOME=%s/data TERM=xterm-256color" % (
        work, work, work)
    try:
        course, text = write_texts(work, args.lines)
        tmux("new-session", "-d", "-s", "t", "-x", "80", "-y", "24", "sleep 600")
        ours = run_qorvex(os.path.abspath(args.program), course, args.lines, args.keys, env)
        vim = run_vim(text, args.lines, args.keys, env) if shutil.which("vim") else 0
        with open("/proc/loadavg") as f:
            load = f.read().split()[0]
        print("%d lines, %d keys, load %s: qorvex-term %.0f keys/s, vim %.0f keys/s" %
              (args.lines, args.keys, load, ours, vim))
    finally:
        subprocess.run(["tmux", "-L", SOCKET, "kill-server"], capture_output=True)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Builds the starting corpora of the fuzz targets from the string literals of
our tests: key sequences of the key-sequence tables for the keys target,
course files for the course target, records values for the settings target.
Run from anywhere; writes fuzz/corpus/{keys,course,settings}/."""
import hashlib
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TESTS = os.path.join(ROOT, "tests", "core")
OUT = os.path.join(ROOT, "fuzz", "corpus")

LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
NAMED = {"esc": 27, "cr": 13, "enter": 13, "return": 13, "nl": 10, "bs": 8, "tab": 9,
         "space": 32, "lt": 60, "bslash": 92, "bar": 124, "del": 127, "nul": 0}


def unescape(body):
    out = bytearray()
    i = 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out += c.encode("utf-8")
            i += 1
            continue
        n = body[i + 1]
        if n == "x":
            m = re.match(r"[0-9A-Fa-f]+", body[i + 2:])
            out.append(int(m.group(0), 16) & 0xFF)
            i += 2 + len(m.group(0))
            continue
        if n in "01234567":
            m = re.match(r"[0-7]{1,3}", body[i + 1:])
            out.append(int(m.group(0), 8) & 0xFF)
            i += 1 + len(m.group(0))
            continue
        out.append({"n": 10, "t": 9, "r": 13, "0": 0, "\\": 92, '"': 34, "'": 39}.get(n, ord(n)))
        i += 2
    return bytes(out)


def literals(path):
    """Literals of a file; adjacent literals on one line are joined."""
    result = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            parts = list(LITERAL.finditer(line))
            joined = b""
            last_end = None
            for m in parts:
                if last_end is not None and line[last_end:m.start()].strip() == "":
                    joined += unescape(m.group(1))
                else:
                    if joined:
                        result.append(joined)
                    joined = unescape(m.group(1))
                last_end = m.end()
            if joined:
                result.append(joined)
    return result


def line_lists(path):
    """The lists of lines given to FileOf({...}) in a test, as files."""
    text = open(path, encoding="utf-8", errors="replace").read()
    out = []
    for m in re.finditer(r"FileOf\(\{(.*?)\}\)", text, re.S):
        lines = [unescape(x.group(1)) for x in LITERAL.finditer(m.group(1))]
        out.append(b"\n".join(lines) + b"\n")
    return out


def parse_notation(b):
    out = bytearray()
    i = 0
    while i < len(b):
        if b[i] == 60:
            close = b.find(b">", i + 1)
            if close > i + 1:
                name = b[i + 1:close].decode("latin-1").lower()
                key = NAMED.get(name)
                if key is None and len(name) == 3 and name[:2] == "c-":
                    c = name[2]
                    key = 0 if c == "@" else (ord(c.upper()) - 64 if c.isalpha() else None)
                if key is not None:
                    out.append(key)
                    i = close + 1
                    continue
        out.append(b[i])
        i += 1
    return bytes(out)


def files_of(folder):
    d = os.path.join(TESTS, folder)
    if not os.path.isdir(d):
        return []
    return [os.path.join(d, f) for f in sorted(os.listdir(d)) if f.endswith((".cpp", ".h"))]


def write(target, data):
    d = os.path.join(OUT, target)
    os.makedirs(d, exist_ok=True)
    name = hashlib.sha1(data).hexdigest()[:16]
    with open(os.path.join(d, name), "wb") as f:
        f.write(data)


def main():
    # Keys: every literal of the key-sequence tests that could be keys, on
    # each of the four texts of the target (byte 0), merge on and off.
    seen = set()
    for folder in ("editing", "insert", "exline", "search", "subst", "game", "smoke"):
        for path in files_of(folder):
            for lit in literals(path):
                keys = parse_notation(lit)
                if not keys or len(keys) > 200 or keys in seen:
                    continue
                seen.add(keys)
    for n, keys in enumerate(sorted(seen)):
        write("keys", bytes([n % 4, (n // 4) % 2]) + keys)

    # Course files: the literals of the document tests that look like
    # course text, and a few made here.
    courses = {b"time=20\nstroke=40\n\n<abc\n>abd\n\n move here\n",
               b"\n<\x82\xa0\x95\x5c\n>\x83\x5c\n",
               b"\xef\xbb\xbftime=4\n\n<\xe3\x81\x82\n>\xe3\x81\x84\n",
               b"time=3\r\n\r\n<a b\r\n>ab\r\n",
               b"time=0\nstroke=-1\n\n \t\tx\n\n<\n>\n\n<a\n<b\n>ab\n"}
    for path in files_of("doc") + files_of("checker") + files_of("game"):
        for lit in literals(path):
            if b"\n" in lit and len(lit) < 400:
                courses.add(lit)
        courses.update(f for f in line_lists(path) if len(f) < 400)
    for c in sorted(courses):
        write("course", c)

    # Settings: title, par time, par keystrokes, the game, flags, then the
    # entries in the target's order.
    hist = lambda t, s, c: [t, s, c]
    plain = [b"curMove", b"30", b"80", b"12.5,40,0,1,2,3,4,5,6,7,8,9,10,11,12", b""]
    entries = [b"12.34", b"\x01", b"15.00", b"33", b"41"]
    for i in range(20):
        entries += hist(b"%d.25" % (10 + i), b"%d" % (30 + i), b"0,1,2,3,4,5,6,7,8,9,10,11,%d" % i)
    write("settings", b"\n".join(plain + entries))
    write("settings", b"\n".join([b"lesson1.qvx", b"0", b"-5", b"0.01,1", b"c", b"nan", b"12",
                                  b"inf", b"2147483648", b"-1", b"1e308", b"99999999999",
                                  b"-1,-2,-3"]))
    write("settings", b"\n".join([b"a/b\\c%d", b"1", b"1", b"", b"", b"", b"", b"", b"", b"",
                                  b"2147483647.00", b"2147483647", b"0,0,0,0,0,0,0,0,0,0,0,0,0"]))
    write("settings", b"")
    # Values as a damaged store gives them once its readable lines are
    # carried over: cut short, NUL bytes, the text of a following line, an
    # unterminated quote, a serialised value of another program.
    write("settings", b"\n".join(plain[:5] + [b"12.3", b"\x01", b"", b"4\x00\x001", b"[rec_b.qvx",
                                               b"\"unterminated", b"@Variant(\\0\\x7f)", b"histStr",
                                               b"1=2=3", b"0,1,2,3,4,5,6,7,8,9,10,11,12,13,14",
                                               b"\xff\xfe\x82", b" 12.50 ", b";comment"]))
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Random X events over the window program, as a careless user makes them:
keys, clicks of every button, drags, the wheel, context menus with keys and
pointer moves while they are open, and pastes of random bytes (put on the
clipboard or the primary selection by xclip, pasted with Ctrl+V,
Shift+Insert or the middle button), over the main window and the 3D view,
under openbox. Each crash (an end by a signal, or a sanitizer's report) is
counted and its stack kept; a program that ends or crashes is started again.
Each start's output is LOGDIR/runN.log, and the events sent to it, as the
xdotool commands and each paste's selection and bytes in hex, LOGDIR/runN.events.
The display must be one of its own:

  scripts/own_x_server.sh "-screen 0 1280x1024x24" \\
    scripts/random_x_events.py build/asan/window/intersect3d 100000 1 /tmp/fuzz-asan \\
    [--gdb] [--layout build/asan/tests/window/form1_layout.sh]

--gdb runs the program under gdb, for the stack of a release build's crash.
Prints a summary line last; the exit status is 1 when anything crashed.
"""
import argparse
import os
import random
import re
import shlex
import subprocess
import sys
import time

MAIN_CAPTION = "Определение пересечения двух отрезков"
VIEW_CAPTION = "Отрезки и их пересечение"
KEYS = (
    "a z x q 0 1 2 3 4 5 6 7 8 9 minus plus period comma e E space BackSpace Delete "
    "Tab shift+Tab shift+ISO_Left_Tab Return KP_Enter Escape Up Down Left Right Home End "
    "Page_Up Page_Down Insert shift+Insert ctrl+a ctrl+c ctrl+x ctrl+v ctrl+z shift+Home "
    "shift+End shift+Left shift+Right ctrl+Left ctrl+Right Menu shift+F10 F1 F2 F10 "
    "KP_Add KP_Subtract KP_8 KP_2 ctrl+BackSpace alt+a Cyrillic_a Cyrillic_ze"
).split()
CHUNK = 100  # events sent between two checks that the program lives


def run(*args, **kw):
    return subprocess.run(args, capture_output=True, text=True, check=False, **kw)


def visible_windows():
    out = run("xdotool", "search", "--onlyvisible", "--class", "intersect3d").stdout
    return [w for w in out.split() if w]


def named(caption):
    for w in visible_windows():
        if run("xdotool", "getwindowname", w).stdout.rstrip("\n") == caption:
            return w
    return None


def geometry(window):
    out = run("xdotool", "getwindowgeometry", "--shell", window).stdout
    g = dict(line.split("=", 1) for line in out.split() if "=" in line)
    try:
        return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])
    except (KeyError, ValueError):
        return None


def read_layout(path):
    boxes = []
    if not path:
        return boxes
    values = dict(re.findall(r"(\w+)=(-?\d+)", open(path, encoding="utf-8").read()))
    for name in {k.rsplit("_", 1)[0] for k in values if k.endswith("_left")}:
        if name == "form":
            continue
        boxes.append(tuple(int(values[f"{name}_{p}"]) for p in ("left", "top", "width", "height")))
    return boxes


def random_bytes(rng):
    kind = rng.random()
    if kind < 0.3:
        return " ".join(rng.choice(["0", "1", "-1", "2", "1e4931", "0,5", ".5", "x"])
                        for _ in range(rng.choice([1, 11, 12, 13])))
    if kind < 0.6:
        return bytes(rng.randrange(256) for _ in range(rng.randrange(1, 64)))
    if kind < 0.8:
        return bytes(rng.choice(b"0123456789.-+eE \t\n\r,") for _ in range(rng.randrange(1, 300)))
    return os.urandom(rng.choice([1, 2, 3, 7, 100, 4096]))


class TRun:
    def __init__(self, args):
        self.args = args
        args.program = os.path.abspath(args.program)
        args.logdir = os.path.abspath(args.logdir)
        self.rng = random.Random(args.seed)
        self.controls = read_layout(args.layout)
        self.proc = None
        self.starts = self.ends = 0
        self.crashes = []
        self.failures = []  # ends with a status other than 0
        self.wm = None
        self.wm_starts = 0
        self.sent = 0
        self.words = []
        self.events = None
        os.makedirs(args.logdir, exist_ok=True)

    def log_path(self):
        return os.path.join(self.args.logdir, f"run{self.starts}.log")

    def start(self):
        self.starts += 1
        command = [self.args.program, "--view"]
        if self.args.gdb:
            command = ["gdb", "-q", "-batch", "-ex", "run", "-ex", "bt", "-ex", "info registers rip",
                       "--args"] + command
        self.log = open(self.log_path(), "w", encoding="utf-8", errors="replace")
        if self.events:
            self.events.close()
        self.events = open(self.log_path()[:-4] + ".events", "w", encoding="utf-8")
        # A HOME and a folder of its own: what its save dialog writes stays there.
        home = os.path.join(self.args.logdir, "home")
        os.makedirs(home, exist_ok=True)
        self.proc = subprocess.Popen(command, stdout=self.log, stderr=subprocess.STDOUT,
                                     stdin=subprocess.DEVNULL, cwd=home,
                                     env=dict(os.environ, HOME=home))
        for _ in range(400):
            self.main, self.view = named(MAIN_CAPTION), named(VIEW_CAPTION)
            if self.main and self.view:
                break
            if self.proc.poll() is not None:
                break
            time.sleep(0.05)
        self.boxes = {}

    def ended(self):
        """Whether the program ended; a crash is kept."""
        if self.proc.poll() is None:
            return False
        self.log.close()
        text = open(self.log_path(), encoding="utf-8", errors="replace").read()
        crashed = (self.proc.returncode < 0 or "AddressSanitizer" in text
                   or "runtime error" in text or "received signal" in text
                   or "LeakSanitizer" in text)
        if crashed:
            self.crashes.append((self.sent, self.log_path(), self.proc.returncode))
        elif self.proc.returncode != 0:
            self.failures.append((self.sent, self.log_path(), self.proc.returncode))
        else:
            self.ends += 1
        return True

    def point(self, window):  # a random point of window's client area
        box = self.boxes.get(window) if window else None
        if not box:
            return None
        x, y, w, h = box
        if window == self.main and self.controls and self.rng.random() < 0.5:
            cx, cy, cw, ch = self.rng.choice(self.controls)
            return x + cx + self.rng.randrange(max(1, cw)), y + cy + self.rng.randrange(max(1, ch))
        return x + self.rng.randrange(max(1, w)), y + self.rng.randrange(max(1, h))

    def event(self):
        """One random event as xdotool words, or a paste done at once."""
        r = self.rng
        window = self.main if r.random() < 0.7 else self.view
        p = self.point(window)
        if not p:
            return []
        x, y = map(str, p)
        kind = r.random()
        if kind < 0.35:
            return ["key", "--delay", "1", r.choice(KEYS)]
        if kind < 0.55:
            return ["mousemove", x, y, "click", "--repeat", str(r.choice([1, 1, 1, 2])),
                    "--delay", "1", str(r.choice([1, 1, 1, 2, 3]))]
        if kind < 0.65:
            q = self.point(window) or p
            return ["mousemove", x, y, "mousedown", str(r.choice([1, 1, 2, 3])),
                    "mousemove", str(q[0]), str(q[1]), "mouseup", str(r.choice([1, 2, 3]))]
        if kind < 0.75:
            return ["mousemove", x, y, "click", "--repeat", str(r.randrange(1, 6)), "--delay",
                    "1", str(r.choice([4, 5, 6, 7]))]
        if kind < 0.9:  # a context menu, then what comes while it is open
            words = ["mousemove", x, y, "click", "3", "sleep", "0.05"]
            for _ in range(r.randrange(1, 4)):
                if r.random() < 0.5:
                    words += ["mousemove_relative", "--", str(r.randrange(-60, 160)),
                              str(r.randrange(-60, 160))]
                elif r.random() < 0.3:
                    words += ["click", str(r.choice([1, 2, 3]))]
                else:
                    words += ["key", "--delay", "1", r.choice(KEYS)]
            return words + ["key", "Escape"]
        data = random_bytes(r)
        if isinstance(data, str):
            data = data.encode()
        selection = r.choice(["clipboard", "primary"])
        # The events before it first, so each paste has its own bytes.
        self.send()
        self.events.write(f"xclip -selection {selection} <<< {data.hex()}\n")
        subprocess.run(["xclip", "-selection", selection, "-i"], input=data,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        if selection == "primary":
            return ["mousemove", x, y, "click", "2"]
        return ["mousemove", x, y, "click", "1", "key", r.choice(["ctrl+v", "shift+Insert"])]

    def send(self):
        """The events gathered so far, kept in the run's .events file."""
        if not self.words:
            return
        self.events.write("xdotool " + shlex.join(self.words) + "\n")
        self.events.flush()
        try:
            run("xdotool", *self.words, timeout=300)
        except subprocess.TimeoutExpired:
            print(f"xdotool stopped for 300 s after {self.sent} events", flush=True)
        self.words = []

    def keep_wm(self):
        """openbox, started again when it has ended (a click in its root menu)."""
        if self.wm and self.wm.poll() is None:
            return
        self.wm_starts += 1
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        for _ in range(600):
            if "window id" in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK").stdout:
                break
            time.sleep(0.05)

    def go(self):
        reported = 0
        while self.sent < self.args.events:
            self.keep_wm()
            if self.sent >= reported + 10000:
                reported = self.sent
                print(f"{self.sent} events, {len(self.crashes)} crashes", flush=True)
            if self.proc is None or self.ended():
                self.start()
                continue
            # Where the windows are, once a chunk: moving them is not an event here.
            self.boxes = {w: geometry(w) for w in (self.main, self.view) if w}
            for _ in range(CHUNK):
                e = self.event()
                if e:
                    self.words += e
                    self.sent += 1
            self.send()
            time.sleep(0.02)
        # The program's own close, if it still runs.
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
            self.log.close()
        else:
            self.ended()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("program")
    parser.add_argument("events", type=int)
    parser.add_argument("seed", type=int)
    parser.add_argument("logdir")
    parser.add_argument("--gdb", action="store_true")
    parser.add_argument("--layout")
    args = parser.parse_args()
    r = TRun(args)
    try:
        r.go()
    finally:
        if r.wm:
            r.wm.terminate()
    for sent, log, status in r.crashes:
        print(f"crash after {sent} events, status {status}: {log}")
    for sent, log, status in r.failures:
        print(f"ended with status {status} after {sent} events: {log}")
    print(f"{r.sent} events, {r.starts} starts, {r.ends} ends with status 0, "
          f"{len(r.failures)} with another status, {len(r.crashes)} crashes; "
          f"openbox started {r.wm_starts} times")
    return 1 if r.crashes else 0


if __name__ == "__main__":
    sys.exit(main())

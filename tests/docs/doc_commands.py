#!/usr/bin/env python3
"""Runs every command the pages show and compares what it prints with the
output shown under it.

A command is a line "$ command" in a fenced block of a Markdown page, or in
an .EX/.EE block of a manual page, whose first line is one; a line that
starts with "> " continues it. The lines up to the next command are its
output: standard output, then standard error. Blocks that do not start with
"$ " (programs, recipes with host names) are not run. A command that ends in
"# opens a window" is started on an X server of its own and must open its
windows (two with --view) and keep running.

Each page's commands run in order in a scratch folder of their own, with the
source's examples/ in it, the programs on the PATH and at
build/release/{window,batch}/ as after ./run.sh, and "$?" the status of the
command before.

Usage: doc_commands.py [--expect-failures=LINE,...] SOURCE-DIR WINDOW-PROGRAM
                        BATCH-PROGRAM SCRATCH PAGE...
With --expect-failures (the check's own test) it passes when the commands on
exactly those lines fail.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

WINDOW_MARK = "# opens a window"
COMMAND_SECONDS = 30


def roff_text(line):
    """The text a manual page's .EX line shows."""
    named = {"aq": "'", "dq": '"', "co": "©", "em": "—", "en": "–"}
    line = re.sub(r"\\\((..)", lambda m: named.get(m.group(1), m.group(0)), line)
    line = re.sub(r"\\\[u([0-9A-F]{4})\]", lambda m: chr(int(m.group(1), 16)), line)
    out, i = [], 0
    while i < len(line):
        c = line[i]
        if c == "\\" and i + 1 < len(line):
            n = line[i + 1]
            out.append({"-": "-", "e": "\\", "&": "", " ": " ", "\\": "\\"}.get(n, "\\" + n))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def blocks(path):
    """(line number, lines) of each block of the page."""
    lines = open(path, encoding="utf-8").read().split("\n")
    roff = path.endswith((".1", ".5", ".7"))
    found, current, start = [], None, 0
    for number, line in enumerate(lines, 1):
        if roff:
            if line.startswith(".EX"):
                current, start = [], number + 1
            elif line.startswith(".EE"):
                found.append((start, current))
                current = None
            elif current is not None and not line.startswith("."):
                current.append(roff_text(line))
        elif line.lstrip().startswith("```"):
            if current is None:
                current, start = [], number + 1
            else:
                found.append((start, current))
                current = None
        elif current is not None:
            current.append(line)
    return [(s, b) for s, b in found if b and b[0].startswith("$ ")]


def commands(start, block):
    """(line number, command, shown output) of each command in a block."""
    found = []
    for offset, line in enumerate(block):
        if line.startswith("$ "):
            found.append([start + offset, line[2:], []])
        elif line.startswith("> ") and not found[-1][2]:
            found[-1][1] += "\n" + line[2:]
        else:
            found[-1][2].append(line)
    return [(n, c, "".join(l + "\n" for l in shown)) for n, c, shown in found]


def scratch_folder(root, source, window, batch):
    os.makedirs(root)
    os.symlink(os.path.join(source, "examples"), os.path.join(root, "examples"))
    for folder, program in (("window", window), ("batch", batch)):
        os.makedirs(os.path.join(root, "build", "release", folder))
        os.symlink(program, os.path.join(root, "build", "release", folder,
                                         os.path.basename(program)))
    bin_dir = os.path.join(root, ".bin")
    os.makedirs(bin_dir)
    for program in (window, batch):
        os.symlink(program, os.path.join(bin_dir, os.path.basename(program)))
    return bin_dir


def run_text_command(command, status, folder, env):
    done = subprocess.run(["bash", "-c", f"(exit {status}); {command}"], cwd=folder, env=env,
                          stdin=subprocess.DEVNULL, capture_output=True,
                          timeout=COMMAND_SECONDS)
    return done.returncode, (done.stdout + done.stderr).decode("utf-8", "replace")


def run_window_command(command, folder, env, source):
    """"" when the command opened its windows and kept running, else what went wrong."""
    windows = 2 if re.search(r"(^|\s)--view(\s|$)", command) else 1
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "window_command.sh")
    try:
        done = subprocess.run([os.path.join(source, "scripts", "own_x_server.sh"),
                               "-screen 0 1280x1024x24", script, str(windows), command],
                              cwd=folder, env=env, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=COMMAND_SECONDS * 2)
    except subprocess.TimeoutExpired:
        return f"its X server still running after {COMMAND_SECONDS * 2} s"
    if done.returncode == 0:
        return ""
    return (done.stdout + done.stderr).decode("utf-8", "replace") or f"status {done.returncode}"


def main():
    arguments = sys.argv[1:]
    expected = None
    if arguments and arguments[0].startswith("--expect-failures="):
        expected = sorted(int(n) for n in arguments.pop(0).split("=", 1)[1].split(","))
    source, window, batch, scratch = (os.path.abspath(a) for a in arguments[:4])
    pages = arguments[4:]
    if not shutil.which("jq"):
        verdict = "FAIL" if os.environ.get("INTERSECT3D_NO_SKIPS") else "SKIPPED"
        print(f"{verdict}: jq is not installed (Debian package jq); the pages' one-liners use it")
        return 1 if verdict == "FAIL" else 0
    shutil.rmtree(scratch, ignore_errors=True)
    failures = checked = opened = 0
    failed_lines = []
    for page in pages:
        name = os.path.relpath(page, source)
        folder = os.path.join(scratch, name.replace("/", "_"))
        bin_dir = scratch_folder(folder, source, window, batch)
        env = {k: v for k, v in os.environ.items() if not k.startswith("LC_")}
        env.update(PATH=bin_dir + os.pathsep + env.get("PATH", ""), LC_ALL="C.UTF-8",
                   HOME=folder)
        env.pop("DISPLAY", None)
        status = 0
        page_commands = [c for s, b in blocks(page) for c in commands(s, b)]
        for number, command, shown in page_commands:
            where = f"{name}:{number}"
            if command.rstrip().endswith(WINDOW_MARK):
                problem = run_window_command(command, folder, env, source)
                opened += 1
                if problem:
                    failures += 1
                    failed_lines.append(number)
                    print(f"FAIL: {where}: {command}\n  did not open its windows:\n{problem}",
                          file=sys.stderr)
                continue
            checked += 1
            try:
                status, printed = run_text_command(command, status, folder, env)
            except subprocess.TimeoutExpired:
                failures += 1
                failed_lines.append(number)
                print(f"FAIL: {where}: {command}\n  still running after {COMMAND_SECONDS} s",
                      file=sys.stderr)
                continue
            if printed != shown:
                failures += 1
                failed_lines.append(number)
                print(f"FAIL: {where}: {command}\n--- shown:\n{shown}--- printed:\n{printed}---",
                      file=sys.stderr)
    if expected is not None:
        if failed_lines == expected:
            print(f"the check caught the wrong outputs on lines {expected} and passed the rest")
            return 0
        print(f"FAIL: the commands on lines {failed_lines} failed, not those on {expected}")
        return 1
    print(f"page commands: {checked} compared, {opened} opened a window, "
          f"{failures} failed, in {len(pages)} pages")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

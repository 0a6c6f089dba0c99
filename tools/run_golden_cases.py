#!/usr/bin/env python3
"""Runs a built checker over golden case folders (see tests/cases/README.md) and
compares its exit code, judge message and standard streams with the expected ones.

    python3 tools/run_golden_cases.py [--wine WINE] PROGRAM CASES_DIR...

The unit tests run the same cases through tests/support on the build machine; this
runner is for a program that those tests cannot start, such as a Windows build run
under wine (--wine names the wine binary; set WINEPREFIX and WINEDEBUG=-all). A case
whose set-up cannot be made there is skipped and listed with its reason. Under wine
the runner keeps one wine server for the prefix while it runs, and stops it at the end.

On Windows the console streams are in text mode, so a line end written to standard
error arrives as CR LF: standard error is compared with its CR LF read as LF, and
the judge message and the exit code byte for byte.

Exits with 1 when a case fails or when no case ran at all.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

CONTROL_FILES = {
    "args", "stdin", "stdin_path", "stderr_terminal", "expected_exit_code",
    "expected_message", "message_path", "expected_stderr",
}


def read(path):
    with open(path, "rb") as f:
        return f.read()


def lines_of(data):
    # As the unit tests' runner reads them: a final line end ends the last line; an
    # empty line is an empty argument.
    text = data.decode("utf-8", "surrogateescape")
    out = text.split("\n")
    if out and out[-1] == "":
        out.pop()
    return out


def visible(data):
    return data.decode("latin-1").encode("unicode_escape").decode("ascii")


def skip_reason(case_dir, windows):
    """Why a case cannot be set up here, or None."""
    if os.path.exists(os.path.join(case_dir, "stderr_terminal")):
        if windows:
            return ("standard error is a terminal: wine draws a Windows console on a pseudo-terminal and "
                    "rewrites the bytes (cursor moves for spaces), so they cannot be compared")
        return "standard error is a terminal: the unit tests run it over a pseudo-terminal"
    return None


def run_case(command, case_dir, windows, timeout):
    """Returns (problems, skip reason)."""
    reason = skip_reason(case_dir, windows)
    if reason:
        return [], reason
    work = tempfile.mkdtemp(prefix="golden-")
    try:
        for name in sorted(os.listdir(case_dir)):
            if name in CONTROL_FILES:
                continue
            src, dst = os.path.join(case_dir, name), os.path.join(work, name)
            if os.path.isdir(src):
                shutil.copytree(src, dst)
            else:
                shutil.copyfile(src, dst)
        if not os.path.exists(os.path.join(work, "fb")):
            os.mkdir(os.path.join(work, "fb"))

        def control(name):
            path = os.path.join(case_dir, name)
            return read(path) if os.path.exists(path) else None

        args = control("args")
        args = lines_of(args) if args is not None else ["input.txt", "answer.txt", "fb"]
        stdin_bytes = control("stdin") or b""
        stdin_path = control("stdin_path")
        # os.open, as a folder must open too.
        stdin_fd = os.open(os.path.join(work, lines_of(stdin_path)[0]), os.O_RDONLY) if stdin_path is not None else None
        try:
            r = subprocess.run(command + args, cwd=work, input=None if stdin_fd is not None else stdin_bytes,
                               stdin=stdin_fd, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               timeout=timeout)
        except subprocess.TimeoutExpired:
            return ["timed out after %d s" % timeout], None
        finally:
            if stdin_fd is not None:
                os.close(stdin_fd)

        problems = []
        expected_code = int(control("expected_exit_code").decode().strip())
        if r.returncode != expected_code:
            problems.append("expected exit code %d, got %d" % (expected_code, r.returncode))
        message_path = control("message_path")
        message_path = lines_of(message_path)[0] if message_path is not None else "fb/judgemessage.txt"
        message_file = os.path.join(work, message_path)
        expected_message = control("expected_message")
        if expected_message is not None:
            if not os.path.isfile(message_file):
                problems.append(message_path + " was not written")
            elif read(message_file) != expected_message:
                problems.append('%s is "%s", expected "%s"' % (message_path, visible(read(message_file)),
                                                               visible(expected_message)))
        elif os.path.exists(message_file):
            problems.append('unexpected %s: "%s"' % (message_path, visible(read(message_file))))
        expected_err = control("expected_stderr") or b""
        err = r.stderr.replace(b"\r\n", b"\n") if windows else r.stderr
        if err != expected_err:
            problems.append('stderr is "%s", expected "%s"' % (visible(r.stderr), visible(expected_err)))
        if r.stdout:
            problems.append('unexpected stdout: "%s"' % visible(r.stdout))
        return problems, None
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--wine", help="run PROGRAM, a Windows build, under this wine binary")
    parser.add_argument("--timeout", type=int, default=60, help="seconds per run (default 60)")
    parser.add_argument("program")
    parser.add_argument("cases", nargs="+", help="folders holding one case folder each")
    options = parser.parse_args()

    program = os.path.abspath(options.program)
    command = [options.wine, program] if options.wine else [program]
    windows = options.wine is not None
    wineserver = None
    if windows:
        # The first program of a wine session starts wine's own services, which would
        # hold on to that run's pipes and keep it from ending: they are started here,
        # with no pipes, and one server is kept for every run (each then starts in a
        # fraction of a second) until the end. No .NET or HTML engine is set up.
        os.environ.setdefault("WINEDLLOVERRIDES", "mscoree,mshtml=")
        wineserver = os.path.join(os.path.dirname(options.wine), "wineserver")
        subprocess.run([wineserver, "-p"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        subprocess.run([options.wine, "wineboot", "--init"], stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
    try:
        passed, failed, skipped = run_all(command, options.cases, windows, options.timeout)
    finally:
        if wineserver:
            subprocess.run([wineserver, "-k"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
    for label, reason in skipped:
        print("skipped %s: %s" % (label, reason))
    print("%d passed, %d failed, %d skipped" % (passed, len(failed), len(skipped)))
    if failed or passed == 0:
        sys.exit(1)


def run_all(command, roots, windows, timeout):
    passed, failed, skipped = 0, [], []
    for root in roots:
        for name in sorted(os.listdir(root)):
            case_dir = os.path.join(root, name)
            if not os.path.isdir(case_dir):
                continue
            label = os.path.basename(os.path.normpath(root)) + "/" + name
            problems, reason = run_case(command, case_dir, windows, timeout)
            if reason:
                skipped.append((label, reason))
            elif problems:
                failed.append(label)
                print("FAIL %s: %s" % (label, "; ".join(problems)), flush=True)
            else:
                passed += 1
    return passed, failed, skipped


if __name__ == "__main__":
    main()

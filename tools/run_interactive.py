#!/usr/bin/env python3
"""Runs an interactive problem locally, as a judge does.

    python3 tools/run_interactive.py INTERACTOR SOLUTION TEST.in [TEST.ans]
        [--time-limit SECONDS] [--feedback-dir DIR] [--solution-arg ARG ...] [-- FLAG ...]

The interactor is started as `INTERACTOR TEST.in TEST.ans FEEDBACK_DIR FLAG...` and the
solution as `SOLUTION ARG...`; what one writes to its standard output reaches the
other's standard input. Both run in a fresh process group each. The solution gets the
time limit (wall clock, 10 s by default); the interactor may run on for one second
after the solution has ended, and the solution for one second after the interactor. Whatever still runs then is killed, so the runner
never waits for ever. Their standard error is kept in FEEDBACK_DIR/solution.err and
FEEDBACK_DIR/interactor.err (outside the files a judge reads).

The verdict, as judges decide it:

  TIME LIMIT EXCEEDED   the solution ran past the time limit;
  RUN TIME ERROR        the solution was ended by a signal (a crash; a broken pipe
                        does not count) or ended first with a non-zero exit code;
  WRONG ANSWER          the interactor ended with 43;
  ACCEPTED              the interactor ended with 42 and the solution with 0;
  JUDGE ERROR           anything else from the interactor (3: its own failure, a
                        signal, no end within its time).

Prints the verdict, the judge message (judgemessage.txt, or the interactor's standard
error when it wrote none), the team message when there is one, and how both programs
ended. Exit code: 0 for ACCEPTED, 1 for any other verdict, 2 for a usage error.
Without --feedback-dir a temporary directory is used and removed afterwards.
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

GRACE = 1.0  # seconds the interactor may run on after the solution has ended


def parse_args(argv):
    if "--" in argv:
        at = argv.index("--")
        argv, flags = argv[:at], argv[at + 1:]
    else:
        flags = []
    parser = argparse.ArgumentParser(description="Run an interactor and a solution connected by pipes.")
    parser.add_argument("interactor")
    parser.add_argument("solution")
    parser.add_argument("input")
    parser.add_argument("answer", nargs="?", default=None)
    parser.add_argument("--time-limit", type=float, default=10.0)
    parser.add_argument("--feedback-dir", default=None)
    parser.add_argument("--solution-arg", action="append", default=[])
    args = parser.parse_args(argv)
    if args.time_limit <= 0:
        parser.error("--time-limit must be positive")
    args.flags = flags
    return args


def kill_group(process):
    if process.poll() is None:
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except (ProcessLookupError, PermissionError):
            pass
    process.wait()


def how_it_ended(end):
    code, _, why = end
    if code is None:
        return "killed (%s)" % why
    if code < 0:
        try:
            name = signal.Signals(-code).name
        except ValueError:
            name = "signal %d" % -code
        return "killed by %s" % name
    return "exit code %d" % code


def run(args, feedback):
    answer = args.answer if args.answer is not None else os.devnull
    to_interactor_r, to_interactor_w = os.pipe()
    to_solution_r, to_solution_w = os.pipe()
    solution_err = open(os.path.join(feedback, "solution.err"), "wb")
    interactor_err = open(os.path.join(feedback, "interactor.err"), "wb")
    try:
        start = time.monotonic()
        interactor = subprocess.Popen(
            [args.interactor, args.input, answer, feedback] + args.flags,
            stdin=to_interactor_r, stdout=to_solution_w, stderr=interactor_err, start_new_session=True)
        try:
            solution = subprocess.Popen(
                [args.solution] + args.solution_arg,
                stdin=to_solution_r, stdout=to_interactor_w, stderr=solution_err, start_new_session=True)
        except OSError:
            kill_group(interactor)
            raise
    finally:
        # Only the two programs hold the pipes now, so each sees the end of its input
        # as soon as the other has ended.
        for fd in (to_interactor_r, to_interactor_w, to_solution_r, to_solution_w):
            os.close(fd)
        solution_err.close()
        interactor_err.close()

    # Both programs are polled in one loop, each poll before any deadline is looked at:
    # a program that has ended is never taken for one still running, however late a
    # busy machine lets the loop run, and which of the two ended first is known to
    # within one turn of the loop.
    end_time = {}
    programs = {"solution": solution, "interactor": interactor}
    killed = {}  # name -> why the runner killed it
    solution_deadline = start + args.time_limit
    interactor_deadline = None
    while len(end_time) < 2:
        now = time.monotonic()
        for name, process in programs.items():
            if name not in end_time and process.poll() is not None:
                end_time[name] = now - start
        if len(end_time) == 2:
            break
        if "interactor" in end_time and "solution" not in end_time:
            # The interactor has decided; the solution is given a moment to end too.
            solution_deadline = min(solution_deadline, start + end_time["interactor"] + GRACE)
        if "solution" in end_time and interactor_deadline is None:
            interactor_deadline = now + GRACE
        if "solution" not in end_time and now >= solution_deadline:
            killed["solution"] = "time limit" if now - start >= args.time_limit else "after the interactor"
            kill_group(solution)
            solution.wait()
            end_time["solution"] = now - start
        if "interactor" not in end_time and interactor_deadline is not None and now >= interactor_deadline:
            killed["interactor"] = "time limit"
            kill_group(interactor)
            interactor.wait()
            end_time["interactor"] = now - start
        time.sleep(0.002)
    # Nothing of either program outlives the run.
    kill_group(solution)
    kill_group(interactor)
    # name -> (exit code, or None when the runner killed it; seconds since the start; why)
    return {name: (None if name in killed else process.returncode, end_time[name], killed.get(name, "ended"))
            for name, process in programs.items()}


def verdict_of(ended):
    solution_code, solution_time, solution_end = ended["solution"]
    interactor_code, interactor_time, _ = ended["interactor"]
    if solution_end == "time limit":
        return "TIME LIMIT EXCEEDED"
    if interactor_code == 43:
        # A solution that failed before the interactor decided is a run-time error.
        # A signal of its own (a crash) can only be its fault, whenever it came; a
        # broken pipe only says that the interactor had already gone; a non-zero exit
        # code counts when the solution ended first.
        if solution_code is None or solution_code == 0 or solution_code == -signal.SIGPIPE:
            return "WRONG ANSWER"
        if solution_code < 0 or solution_time < interactor_time:
            return "RUN TIME ERROR"
        return "WRONG ANSWER"
    if interactor_code == 42:
        if solution_code is None:
            return "TIME LIMIT EXCEEDED"  # it never ended after an accepted interaction
        return "ACCEPTED" if solution_code == 0 else "RUN TIME ERROR"
    return "JUDGE ERROR"


def read_text(path):
    try:
        with open(path, "rb") as f:
            return f.read().decode("utf-8", "replace")
    except OSError:
        return None


def main(argv):
    args = parse_args(argv)
    for path in (args.interactor, args.solution):
        if not (os.path.isfile(path) and os.access(path, os.X_OK)):
            print("run_interactive: %s is not an executable file" % path, file=sys.stderr)
            return 2
    for path in [args.input] + ([args.answer] if args.answer is not None else []):
        if not os.path.isfile(path):
            print("run_interactive: %s does not exist" % path, file=sys.stderr)
            return 2
    own_dir = args.feedback_dir is None
    feedback = tempfile.mkdtemp(prefix="feedback-") if own_dir else args.feedback_dir
    try:
        if not own_dir:
            os.makedirs(feedback, exist_ok=True)
        # The interactor gets absolute paths: a judge starts it elsewhere too.
        args.input = os.path.abspath(args.input)
        if args.answer is not None:
            args.answer = os.path.abspath(args.answer)
        feedback = os.path.abspath(feedback)
        ended = run(args, feedback)
        verdict = verdict_of(ended)
        message = read_text(os.path.join(feedback, "judgemessage.txt"))
        if message is None:
            message = (read_text(os.path.join(feedback, "interactor.err")) or "").strip()
        team = read_text(os.path.join(feedback, "teammessage.txt"))
        print("verdict: %s" % verdict)
        print("judge message: %s" % message)
        if team is not None:
            print("team message: %s" % team.rstrip("\n"))
        print("solution: %s, %.2f s" % (how_it_ended(ended["solution"]), ended["solution"][1]))
        print("interactor: %s" % how_it_ended(ended["interactor"]))
        return 0 if verdict == "ACCEPTED" else 1
    finally:
        if own_dir:
            shutil.rmtree(feedback, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

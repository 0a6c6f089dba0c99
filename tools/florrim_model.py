#!/usr/bin/env python3
"""A model of the 'Florrim' checker, written from its rules step by step and kept apart
from the C++ code, and a differential run of it against a built checker.

    python3 tools/florrim_model.py [--checker PATH] [--seed N] [--count N] [--jobs N]
    python3 tools/florrim_model.py --golden tests/cases/florrim

The first form runs the checker as the judge does (input file, answer file, feedback
directory, the picture on standard input) on crafted and random cases and compares its
exit code and the exact judge message with the model's; standard output and standard
error must stay empty. Crafted cases walk the boundaries of the rules: every byte value
in a picture line, line counts and trailing empty lines around the limits, line ends,
byte-order marks, 0xFF bytes on standard input, malformed and missing test inputs and
answer files. Random cases are pictures of letters with holes in their own columns,
random blobs, and pictures with colour words in and out of place.

The second form checks the model itself against the golden cases.

Exits with 1 when any case disagrees.
"""
import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
import threading
from concurrent.futures import ThreadPoolExecutor

LF, CR, EOF_MARK = 10, 13, 255
COLOURS = sorted([b"RED", b"ORANGE", b"YELLOW", b"GREEN", b"BLUE", b"VIOLET"])  # byte-wise
HOLES = {ch: 0 for ch in b"ABCDEFGHIJKLMNOPQRSTUVWXYZ"}
HOLES.update({ord("A"): 1, ord("B"): 2, ord("D"): 1, ord("O"): 1, ord("P"): 1, ord("Q"): 1, ord("R"): 1})
EXIT = {"ok": 42, "wa": 43, "pe": 43, "fail": 3}


class Quit(Exception):
    def __init__(self, verdict, msg, stream="ouf"):
        super().__init__(msg)
        self.verdict, self.msg, self.stream = verdict, msg, stream


# ---- the two character sources ------------------------------------------------------

class NamedFile:
    """A file opened by name: every byte, 0xFF too, is an ordinary character."""

    def __init__(self, data):
        self.d, self.p = data, 0

    def read_line(self):
        d, out = self.d, bytearray()
        while self.p < len(d) and d[self.p] != LF:
            if d[self.p] == CR and self.p + 1 < len(d) and d[self.p + 1] == LF:
                break
            out.append(d[self.p])
            self.p += 1
        if self.p < len(d):  # the line end: LF or CR LF
            self.p += 2 if d[self.p] == CR else 1
        return bytes(out)


class StandardInput:
    """Standard input read byte by byte: a 0xFF byte reads as the end-of-input mark."""

    def __init__(self, data):
        self.d, self.p, self.push, self.at_end = data, 0, [], False

    def _getc(self):
        if self.push:
            return self.push.pop()
        if self.p < len(self.d):
            self.p += 1
            return self.d[self.p - 1]
        self.at_end = True
        return -1

    def cur(self):
        if not self.push and self.at_end:
            return EOF_MARK
        c = self._getc()
        self.push.append(c)
        return EOF_MARK if c == -1 else c

    def next(self):
        if not self.push and self.at_end:
            return EOF_MARK
        c = self._getc()
        return EOF_MARK if c == -1 else c

    def unread(self, c):
        self.push.append(c)

    def eof(self):
        if not self.push and self.at_end:
            return True
        c = self.next()
        if c == EOF_MARK:
            return True  # an 0xFF byte met here is consumed
        self.unread(c)
        return False

    def eoln(self):
        c = self.next()
        if c in (EOF_MARK, LF):
            return True
        if c == CR:
            d = self.next()
            if d == LF:
                return True
            self.unread(d)
        self.unread(c)
        return False

    def read_line(self):
        out = bytearray()
        while True:
            c = self.cur()
            if c in (LF, EOF_MARK):
                break
            if c == CR:
                self.next()
                if self.cur() == LF:
                    self.unread(CR)
                    break
                out.append(CR)
                continue
            out.append(self.next())
        self.eoln()
        return bytes(out)

    def skip_bom(self):
        mark, k = b"\xef\xbb\xbf", 0
        while k < 3 and self.cur() == mark[k]:
            k += 1
            self._getc()
        for i in range(k - 1, -1, -1) if k < 3 else ():
            self.unread(mark[i])

    def seek_eof(self):
        while self.cur() in (LF, CR, 32, 9):
            self._getc()
        return self.eof()


# ---- the checker's steps -------------------------------------------------------------

def c_string(b):
    """What %s prints of a text: up to its first zero byte."""
    i = b.find(b"\0")
    return b if i < 0 else b[:i]


def fill(grid, r, c, frm, to):
    """Four-neighbour fill from (r, c); returns the largest column changed."""
    rows, width = len(grid), len(grid[0])
    if not (r < rows and c < width and grid[r][c] == frm):
        raise Quit("fail", b"Assert: flood fill failed, unexpected char")
    grid[r][c], best, todo = to, c, [(r, c)]
    while todo:
        y, x = todo.pop()
        best = max(best, x)
        for ny, nx in ((y + 1, x), (y, x + 1), (y - 1, x), (y, x - 1)):
            if 0 <= ny < rows and 0 <= nx < width and grid[ny][nx] == frm:
                grid[ny][nx] = to
                todo.append((ny, nx))
    return best


def check_letters(grid, colour):
    rows, width = len(grid), len(grid[0])
    dot, space, a, b = b". AB"
    fill(grid, 0, 0, dot, space)
    last = 0
    for k in range(1, width):
        for r in range(rows):
            if grid[r][k] == a:
                if last >= k:
                    raise Quit("wa", b"Bounding boxes of letters intersect or touch along the X axis")
                last = fill(grid, r, k, a, b)
    position = 0
    for m in range(1, width):
        for n in range(rows):
            if grid[n][m] != b:
                continue
            if position >= len(colour):
                raise Quit("wa", b"Too many letters detected")
            rightmost = fill(grid, n, m, b, space)
            count = 0
            for r in range(rows):
                for c in range(m, rightmost + 1):
                    if grid[r][c] == dot:
                        count += 1
                        fill(grid, r, c, dot, space)
            expected = HOLES[colour[position]]
            if count != expected:
                raise Quit("wa", b"Expected %d holes at position %d, found %d" % (expected, position + 1, count))
            position += 1


def read_colour(inf):
    if inf is None:
        raise Quit("pe", b"Expected line", stream="inf")
    line = inf.read_line()
    if line not in COLOURS:
        raise Quit("fail", b"Unexpected colour: '" + c_string(line) + b"'")
    return line


def judge(inf, answer_exists, ouf):
    ouf.skip_bom()
    if not answer_exists:
        raise Quit("fail", b'Answer file not found: "answer.txt"', stream="ans")
    first = read_colour(inf)
    second = read_colour(inf)
    picture = []
    while not ouf.eof():
        picture.append(ouf.read_line())
        if len(picture[-1]) > 100:
            raise Quit("pe", b"Output has a too long line (%d chars, max 100 allowed)" % len(picture[-1]))
        if len(picture) > 100:
            raise Quit("pe", b"Output has way too many lines (>100, max 10 allowed)")
    while picture and not picture[-1]:
        picture.pop()
    if len(picture) > 10:
        raise Quit("pe", b"Output has too many lines (%d, max 10 allowed)" % len(picture))
    if not picture:
        raise Quit("pe", b"Output seems empty")
    for i, line in enumerate(picture[1:], 2):
        if len(line) != len(picture[0]):
            raise Quit("pe", b"Line %d has length %d different from the first line (length %d)"
                       % (i, len(line), len(picture[0])))
    for j, line in enumerate(picture, 1):
        for ch in line:
            if ch != 46 and not 65 <= ch <= 90:
                code = (ch - 256 if ch >= 128 else ch) & 0xFFFFFFFF  # signed char shown unsigned
                raise Quit("pe", c_string(b"Line %d contains an illegal character ('%c', code %d)" % (j, ch, code)))
    width = len(picture[0]) + 2
    rows = [b"." * width] + [b"." + line + b"." for line in picture] + [b"." * width]
    for colour in COLOURS:
        if colour == second:
            if not any(b"." + colour + b"." in row for row in rows):
                raise Quit("wa", b"Second colour is not contained as a word")
        elif any(colour in row for row in rows):
            raise Quit("wa", b"A wrong colour (" + colour + b") is contained as a substring")
    check_letters([bytearray(ch if ch == 46 else 65 for ch in row) for row in rows], first)
    raise Quit("ok", b"Both colours found")


# ---- the quit procedure, as far as the checker reaches it ----------------------------

def marks(msg):
    if msg.count(b"\x0b") == 1 and msg.count(b"\x11") == 1 and msg.index(b"\x0b") < msg.index(b"\x11"):
        return msg.index(b"\x0b"), msg.index(b"\x11")
    return None


def append_item(msg, item):
    m = marks(msg)
    if m is None:
        return msg + b" \x0b" + item + b"\x11"
    found = msg.find(item, m[0])
    return msg if 0 <= found < m[1] else msg[:m[1]] + b", " + item + msg[m[1]:]


def finish(verdict, msg, stream, ouf):
    msg = msg.strip(b" \t\r\n")
    if len(msg) > 32000:
        prefix = b"message length exceeds 32000, the message is truncated: "
        msg = prefix + msg[:32000 - len(prefix)]
    if stream != "ouf" and verdict != "fail":
        return finish("fail", append_item(msg, b"input.txt" if stream == "inf" else b"answer.txt"), stream, ouf)
    if verdict == "ok" and not ouf.seek_eof():
        return finish("pe", b"Extra information in the output file", "ouf", ouf)
    m = marks(msg)
    if m is not None:
        msg = msg.replace(b"\x0b", b"(").replace(b"\x11", b")")
    return EXIT[verdict], msg


def model(test_input, answer_exists, output):
    """(exit code, judge message) for a run; test_input None means a missing file."""
    ouf = StandardInput(output)
    try:
        judge(NamedFile(test_input) if test_input is not None else None, answer_exists, ouf)
    except Quit as q:
        return finish(q.verdict, q.msg, q.stream, ouf)
    raise AssertionError("every run ends with a verdict")


# ---- running the checker -------------------------------------------------------------

_work = threading.local()


def run_checker(checker, test_input, answer_exists, output):
    if not hasattr(_work, "dir"):
        _work.dir = tempfile.mkdtemp(prefix="florrim_model_")
    d = _work.dir
    for name in ("input.txt", "answer.txt"):
        if os.path.exists(os.path.join(d, name)):
            os.remove(os.path.join(d, name))
    shutil.rmtree(os.path.join(d, "fb"), ignore_errors=True)
    os.mkdir(os.path.join(d, "fb"))
    if test_input is not None:
        with open(os.path.join(d, "input.txt"), "wb") as f:
            f.write(test_input)
    if answer_exists:
        with open(os.path.join(d, "answer.txt"), "wb") as f:
            f.write(b"not read\xff\0")
    p = subprocess.run([checker, "input.txt", "answer.txt", "fb"], cwd=d, input=output,
                       stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
    path = os.path.join(d, "fb", "judgemessage.txt")
    message = None
    if os.path.exists(path):
        with open(path, "rb") as f:
            message = f.read()
    return p.returncode, message, p.stdout, p.stderr


# ---- cases ---------------------------------------------------------------------------

CAPS = b"ABCDEFGHIJKLMNOPQRSTUVWXYZ"
EXAMPLE = [b"AAA.BLUE.AAA", b"A.A......A.A", b"AAA......AAA"]  # accepted for RED, BLUE
SHAPES = {  # hole count -> letters with that many holes
    0: [[b"A"], [b"AA", b"AA"], [b"AAA", b"A..", b"AAA"], [b"A.A", b"AAA"], [b"AAA", b".A.", b".A."]],
    1: [[b"AAA", b"A.A", b"AAA"], [b"AAAA", b"A..A", b"AAAA"], [b"AAA", b"A.A", b"AAA", b"A.."],
        [b"AAAA", b"A..A", b"A..A", b"AAAA"]],
    2: [[b"AAAAA", b"A.A.A", b"AAAAA"], [b"AAA", b"A.A", b"AAA", b"A.A", b"AAA"],
        [b"AAAA", b"A.AA", b"AA.A", b"AAAA"]],
}


def crafted():
    rb = b"RED\nBLUE\n"
    for a in COLOURS:
        for b in COLOURS:
            yield a + b"\n" + b + b"\n", True, b"A." + b + b".A\n"
    inputs = [b"", b"\n", b"RED", b"RED\n", b"RED\nBLUE", b"RED\r\nBLUE\r\n", b"RED\rBLUE\n", b"RED \nBLUE\n",
              b" RED\nBLUE\n", b"red\nBLUE\n", b"RED\nblue\n", b"\xef\xbb\xbfRED\nBLUE\n", b"RED\nBLUE\nMORE\xff\0",
              b"RE\0D\nBLUE\n", b"RED\nBL\0UE\n", b"\x0bX\x11\nBLUE\n", b"\x11X\x0b\nBLUE\n", b"\x0bA\x0bB\x11\n",
              b"RED\xff\nBLUE\n", b"RED\nBLUE\xff\n", b"X" * 40000 + b"\n", b"\tRED\n", b"RED\n\n", b"RED\nBLUE\r",
              b"RED\r\r\nBLUE\n", b"RED\n" + b" " * 33000 + b"x\n", b"\r\n", b"\r", b"RED\nRED\n", b"REDD\nBLUE\n",
              b"%s%n%d\n", b"RED\n%s\n"]
    for test_input in inputs:
        for output in (EXAMPLE[0] + b"\n", b"", b"a\n"):
            yield test_input, True, output
    yield None, True, b"A.BLUE.A\n"
    yield rb, False, b"A.BLUE.A\n"
    yield None, False, b""
    yield b"xx\n", False, b""
    for v in range(256):  # every byte, at the start, inside, at the end, and on line 2
        one = bytes([v])
        for output in (one + b".BLUE.A\n", b"A.BLUE." + one + b"A\n", b"A.BLUE.A" + one + b"\n",
                       b"A.BLUE.AA\n" + one + b"........\n"):
            yield rb, True, output
    for n in list(range(13)) + [95, 96, 99, 100, 101, 102]:
        for trail in (0, 1, 5, 89, 90, 95, 100):
            for end in (b"\n", b"\r\n"):
                body = end.join([b"A.BLUE.A"] * n) + (end if n else b"") + end * trail
                yield rb, True, body
                yield rb, True, body.rstrip(b"\r\n")
    for length in (0, 1, 99, 100, 101, 102, 200, 5000):
        line = (b".BLUE." + b"." * length)[:length]
        yield rb, True, line + b"\n"
        yield rb, True, b"." * 6 + b"\n" + line + b"\n"
        yield rb, True, b"\n".join([b"." * 100] * 100) + b"\n" + line
    specials = [b"\xef\xbb\xbf", b"\xef\xbb", b"\xef", b"\xef\xbb\xbf\xef\xbb\xbf", b"\r", b"\r\r", b"\r\n", b"\n",
                b"\xff", b"\xff\xff", b"\xef\xff", b"\xef\xbb\xff", b" ", b"\t", b"\0", b"\n\xff", b"\r\xff"]
    for s in specials:
        for t in specials:
            yield rb, True, s + b"\n".join(EXAMPLE) + t
            yield rb, True, EXAMPLE[0] + s + b"\n" + b"\n".join(EXAMPLE[1:]) + t + b"\n"
            yield rb, True, b"\n".join(EXAMPLE) + b"\n" + s + b"XYZ" + t
            yield rb, True, b"\n".join(EXAMPLE) + s + b"\n" + t


def colours(rng):
    return rng.choice(COLOURS), rng.choice(COLOURS)


def random_grid(rng):
    h = rng.randint(1, 10)
    w = rng.choice([rng.randint(1, 12), rng.randint(1, 30), rng.randint(1, 100)])
    density = rng.random() * 0.7
    alphabet = rng.choice([b"A", b"X", CAPS, b"ABDOPQR", b"CEFG"])
    g = [[46 if rng.random() > density else rng.choice(alphabet) for _ in range(w)] for _ in range(h)]
    first, second = colours(rng)
    for word, chance, framed in ((second, 0.9, 0.8), (rng.choice(COLOURS), 0.1, 0.0)):
        if rng.random() < chance and w >= len(word):
            r, c = rng.randrange(h), rng.randint(0, w - len(word))
            g[r][c:c + len(word)] = list(word)
            if rng.random() < framed:
                if c > 0:
                    g[r][c - 1] = 46
                if c + len(word) < w:
                    g[r][c + len(word)] = 46
    out = b"\n".join(bytes(r) for r in g)
    if rng.random() < 0.7:
        out += rng.choice([b"\n", b"\r\n", b"\n\n", b"\n \n", b"\n\t\n"])
    return first + b"\n" + second + b"\n", True, out


def in_columns(h, bands):
    return [b"".join(band[r] for band in bands)[:100] for r in range(h)]


def band_of(shape, h, top):
    blank = b"." * len(shape[0])
    return [shape[r - top] if top <= r < top + len(shape) else blank for r in range(h)]


def letters_in_columns(rng):
    """Letters with about the hole counts of the first colour, each in its own columns."""
    first, second = colours(rng)
    n = rng.randint(1, len(first) + 1)
    h = rng.randint(1, 10)
    word_at = rng.randrange(n)
    bands = []
    for i in range(n):
        if i == word_at:
            shape = [second]
        else:
            k = HOLES[first[i]] if i < len(first) else rng.randint(0, 2)
            if rng.random() < 0.1:
                k = rng.randint(0, 2)
            fits = [s for s in SHAPES[k] if len(s) <= h] or [[b"A"]]
            shape = rng.choice(fits)
            if rng.random() < 0.3:
                alphabet = rng.choice([CAPS, b"XYZ", b"QWERTY"])
                shape = [bytes(ch if ch == 46 else rng.choice(alphabet) for ch in row) for row in shape]
        bands.append(band_of(shape, h, rng.randint(0, h - len(shape))))
        gap = rng.choice([0, 2]) if rng.random() < 0.15 else 1
        if gap and i + 1 < n:
            bands.append([b"." * gap] * h)
    if rng.random() < 0.3:
        bands.append([b"." * rng.randint(1, 3)] * h)
    out = b"\n".join(in_columns(h, bands)) + rng.choice([b"\n", b"", b"\r\n", b"\n\n"])
    return first + b"\n" + second + b"\n", True, out


def random_blobs(rng):
    """Random connected blobs in column bands: holes of any shape, some touching."""
    first, second = colours(rng)
    h = rng.randint(1, 10)
    bands = []
    for _ in range(rng.randint(1, 7)):
        w, density = rng.randint(1, 14), rng.uniform(0.4, 0.9)
        cells = {(r, c) for r in range(h) for c in range(w) if rng.random() < density}
        keep = largest_part(cells) if rng.random() < 0.9 else cells
        bands.append([bytes(65 if (r, c) in keep else 46 for c in range(w)) for r in range(h)])
        if rng.random() < 0.8:
            bands.append([b"." * rng.choice([1, 1, 2])] * h)
    word = [b"." * len(second)] * h
    word[rng.randrange(h)] = second
    at = rng.randrange(len(bands) + 1)
    bands[at:at] = [[b"."] * h, word, [b"."] * h]
    return first + b"\n" + second + b"\n", True, b"\n".join(in_columns(h, bands)) + b"\n"


def largest_part(cells):
    best, seen = [], set()
    for start in sorted(cells):
        if start in seen:
            continue
        part, todo = [], [start]
        seen.add(start)
        while todo:
            y, x = todo.pop()
            part.append((y, x))
            for nb in ((y + 1, x), (y, x + 1), (y - 1, x), (y, x - 1)):
                if nb in cells and nb not in seen:
                    seen.add(nb)
                    todo.append(nb)
        best = max(best, part, key=len)
    return set(best)


def interlocking(rng):
    """Two blobs in neighbouring columns that touch only at corners: holes they enclose
    together lie in both spans, or only in the rightmost column of the left one."""
    first, second = colours(rng)
    h, w = rng.randint(3, 10), rng.randint(2, 12)
    split = rng.randint(0, w - 2)
    density = rng.uniform(0.5, 0.9)
    cells = {(r, c) for r in range(1, h - 1) for c in range(w) if rng.random() < density}
    left = largest_part({(r, c) for (r, c) in cells if c <= split})
    right = largest_part({(r, c) for (r, c) in cells if c > split and not (c == split + 1 and (r, split) in left)})
    band = [bytes(65 if (r, c) in left or (r, c) in right else 46 for c in range(w)) for r in range(h)]
    word = [b"." * len(second)] * h
    word[rng.randrange(h)] = second
    bands = [band, [b"."] * h, word] if rng.random() < 0.5 else [word, [b"."] * h, band]
    return first + b"\n" + second + b"\n", True, b"\n".join(in_columns(h, bands)) + b"\n"


def noise(rng):
    out = bytes(rng.choice(b"..AAB\n\r\xff\0 \xef\xbb\xbfRED") for _ in range(rng.randint(0, 40)))
    return b"RED\nBLUE\n", True, out


def all_cases(seed, count):
    yield from crafted()
    rng = random.Random(seed)
    for i in range(count):
        yield random_grid(rng)
        yield letters_in_columns(rng)
        yield random_blobs(rng)
        yield interlocking(rng)
        if i % 3 == 0:
            yield noise(rng)


def golden(root):
    bad = 0
    for case in sorted(os.listdir(root)):
        d = os.path.join(root, case)
        if any(os.path.exists(os.path.join(d, f)) for f in ("args", "stdin_path", "stderr_terminal")):
            continue

        def read(name):
            path = os.path.join(d, name)
            if not os.path.exists(path):
                return None
            with open(path, "rb") as f:
                return f.read()

        expected = (int(read("expected_exit_code")), read("expected_message"))
        got = model(read("input.txt"), os.path.exists(os.path.join(d, "answer.txt")), read("stdin") or b"")
        if got != expected:
            bad += 1
            print("%s: golden %r, model %r" % (case, expected, got))
    return bad


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--checker", default="build/checker")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--count", type=int, default=2000, help="random cases of each kind")
    ap.add_argument("--jobs", type=int, default=8)
    ap.add_argument("--golden", metavar="CASES_DIR")
    args = ap.parse_args()
    if args.golden:
        sys.exit(1 if golden(args.golden) else 0)

    checker = os.path.abspath(args.checker)

    def one(case):
        test_input, answer_exists, output = case
        expected = model(test_input, answer_exists, output)
        code, message, out, err = run_checker(checker, test_input, answer_exists, output)
        problems = []
        if (code, message) != expected:
            problems.append("model %r, checker %r" % (expected, (code, message)))
        if out or err:
            problems.append("stdout %r, stderr %r" % (out[:200], err[:200]))
        return case, problems

    total = bad = 0
    with ThreadPoolExecutor(args.jobs) as pool:
        for (test_input, answer_exists, output), problems in pool.map(one, all_cases(args.seed, args.count)):
            total += 1
            if problems:
                bad += 1
                if bad <= 30:
                    print("input %r, answer %s, output %r: %s" % (
                        test_input if test_input is None else test_input[:60], answer_exists, output[:160],
                        "; ".join(problems)))
    print("%d cases, %d disagree" % (total, bad))
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()

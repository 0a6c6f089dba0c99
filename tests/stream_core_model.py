"""A model of the checked input stream's core (its three character sources, the
character calls, line ends, lines, the byte-order mark, the read-character log and
the verdicts of each role), run against tests/programs/core_calls.cpp on random
inputs and call sequences through every source: a named file, standard input from a
file and from a pipe fed in random pieces, a stream over a string, and a validator's
inf. Inputs may start with a long filler so that the calls meet the edges of the
blocks (the buffered source's million bytes, standard I/O's 64 KiB and 4 KiB).

Usage: stream_core_model.py PROGRAM SEED COUNT [FILLED_SHARE]. Exits 1 at the first
cases that differ, after printing them.
"""
import os
import random
import shutil
import subprocess
import sys
import tempfile
import threading
import time

EOF_MARK = 255
LF, CR, SP, TAB = 10, 13, 32, 9

def sc(b):
    b &= 0xFF
    return b - 256 if b >= 128 else b

class Quit(Exception):
    def __init__(self, verdict, msg, stream):
        self.verdict, self.msg, self.stream = verdict, msg, stream

class ZFail(Exception):
    def __init__(self, msg):
        self.msg = msg

def isBlanksInt(c): return c in (LF, CR, SP, TAB)
def isEoln(c): return c in (LF, CR)

class StringSrc:
    def __init__(s, content):
        s.c = bytearray(content); s.pos = 0
    def cur(s): return EOF_MARK if s.pos >= len(s.c) else sc(s.c[s.pos])
    def next(s):
        c = s.cur(); s.pos += 1; return c
    def skip(s): s.pos += 1
    def unread(s, c):
        if s.pos == 0: raise ZFail("StringInputStreamReader::unreadChar(int): pos == 0.")
        s.pos -= 1
        if s.pos < len(s.c): s.c[s.pos] = c & 0xFF
    def eof(s): return s.pos >= len(s.c)
    def line(s): return -1
    def setTestCase(s, t): raise ZFail("setTestCase not implemented in StringInputStreamReader")
    def getReadChars(s): raise ZFail("getReadChars not implemented in StringInputStreamReader")

class BufSrc:
    BS = 2000000; MU = 1000000
    def __init__(s, data, name):
        s.data = data; s.fp = 0; s.name = name; s.ln = 1
        s.buf = {}; s.marks = {}; s.pos = s.MU; s.filled = s.MU
    def refill(s):
        if s.pos < s.filled: return True
        n = min(1000000, len(s.data) - s.fp)
        s.chunk_base = s.fp; s.fp += n
        s.filled = s.MU + n; s.pos = s.MU
        s.buf = {}; s.marks = {}   # slots at/above MU now come from the chunk
        return n > 0
    def byte(s, p):
        if p in s.buf: return s.buf[p]
        return s.data[s.chunk_base + (p - s.MU)]
    def cur(s):
        if not s.refill(): return EOF_MARK
        if s.marks.get(s.pos): return EOF_MARK
        return sc(s.byte(s.pos))
    def inc(s):
        c = sc(s.byte(s.pos)); s.pos += 1
        if c == LF: s.ln += 1
        return c
    def next(s):
        if not s.refill(): return EOF_MARK
        if s.marks.get(s.pos): return EOF_MARK
        return s.inc()
    def skip(s):
        # skip without a look: refills first (nothing at the end)
        if s.pos >= s.filled and not s.refill(): return
        s.inc()
    def unread(s, c):
        s.pos -= 1
        if s.pos < 0: raise ZFail("BufferedFileInputStreamReader::unreadChar(int): bufferPos < 0")
        s.marks[s.pos] = (c == EOF_MARK)
        s.buf[s.pos] = c & 0xFF
        if c == LF: s.ln -= 1
    def eof(s):
        if not s.refill(): return True
        return s.cur() == EOF_MARK
    def line(s): return s.ln
    def setTestCase(s, t): raise ZFail("setTestCase not implemented in BufferedFileInputStreamReader")
    def getReadChars(s): raise ZFail("getReadChars not implemented in BufferedFileInputStreamReader")

class FileSrc:
    def __init__(s, data, name):
        s.data = data; s.fp = 0; s.eofind = False; s.ln = 1
        s.pb = []; s.log = []; s.pblog = []; s.name = name; s.fpb = []; s.looked = False
    def sgetc(s):
        s.looked = False
        if s.fpb: return s.fpb.pop()
        if s.fp < len(s.data):
            b = s.data[s.fp]; s.fp += 1; return b
        s.eofind = True
        return -1
    def getc(s):
        if not s.pb:
            c = s.sgetc(); e = c
        else:
            c = s.pb.pop(); e = s.pblog.pop()
        if c == LF: s.ln += 1
        if e is not None: s.log.append(e)
        return c
    def ungetc(s, c):
        s.pblog.append(s.log.pop() if s.log else None)
        if c == LF: s.ln -= 1
        s.pb.append(c)
        return c
    def sungetc(s, c):
        s.fpb.append(c & 0xFF); s.eofind = False; return c & 0xFF
    @staticmethod
    def post(c): return EOF_MARK if c == -1 else c
    def cur(s):
        if s.pb: return s.post(s.pb[-1])
        if s.eofind: return EOF_MARK
        c = s.getc(); s.ungetc(c); return s.post(c)
    def next(s):
        if not s.pb and s.eofind: return EOF_MARK
        return s.post(s.getc())
    def skip(s): s.getc()
    def unread(s, c): s.ungetc(c)
    def eof(s):
        if not s.pb and s.eofind: return True
        c = s.next()
        if c == EOF_MARK: return True
        s.unread(c); return False
    def line(s): return s.ln
    def atFinalEnd(s):
        if s.pb: return False
        if s.eofind: return True
        c = s.getc()
        if c == -1: return True
        s.ungetc(c); return False
    def setTestCase(s, t):
        if t < 1 or t > 1073741823:
            raise ZFail("testCase expected fit in [1,1073741823], but %d doesn't" % t)
        s.log.append(256 + t)
    def getReadChars(s): return list(s.log)

BOM = [sc(0xEF), sc(0xBB), sc(0xBF)]

class Stream:
    def __init__(s, src, name, mode, strict, validator):
        s.src = src; s.name = name; s.mode = mode; s.strict = strict; s.validator = validator
        s.lastReadLine = -1
    def pe(s, msg): raise Quit(2, msg, s)
    def curChar(s): return sc(s.src.cur())
    def nextChar(s): return sc(s.src.next())
    def readChar(s, c=None):
        if c is None: return s.nextChar()
        s.lastReadLine = s.src.line()
        found = s.nextChar()
        if found == c: return found
        if not isEoln(found):
            s.pe(b"Unexpected character '" + bytes([found & 0xFF]) + b"', but '" + bytes([c & 0xFF]) + b"' expected")
        s.pe(b"Unexpected character #" + str(found).encode() + b", but '" + bytes([c & 0xFF]) + b"' expected")
    def unreadChar(s, c): s.src.unread(c)
    def skipChar(s): s.src.skip()
    def skipBlanks(s):
        while isBlanksInt(s.src.cur()): s.src.skip()
    def eof(s): return s.src.eof()
    def seekEof(s):
        s.skipBlanks(); return s.eof()
    def eoln(s):
        src = s.src
        # The library decides a byte that standard I/O holds where it is and leaves it
        # there; the program's own reads of standard input then differ from the steps.
        looked = False
        if isinstance(src, FileSrc) and not src.pb and (src.fpb or src.fp < len(src.data)):
            looked = (src.fpb[-1] if src.fpb else src.data[src.fp]) not in ((LF, 0xFF) if s.strict else (LF, CR, 0xFF))
        c = s.src.next()
        if looked: src.looked = True
        if not s.strict:
            if c == EOF_MARK: return True
            if c == CR:
                d = s.src.next()
                if d == LF: return True
                s.src.unread(d); s.src.unread(c); return False
            if c == LF: return True
            s.src.unread(c); return False
        if c == LF: return True
        s.src.unread(c); return False
    def readEoln(s):
        s.lastReadLine = s.src.line()
        if not s.eoln(): s.pe(b"Expected EOLN")
    def readEof(s):
        s.lastReadLine = s.src.line()
        if not s.eof(): s.pe(b"Expected EOF")
        # the library's mend: a strict stream on a standard handle takes a 0xFF end only as the last byte
        if s.strict and isinstance(s.src, FileSrc) and not s.src.atFinalEnd(): s.pe(b"Expected EOF")
    def seekEoln(s):
        while True:
            c = s.src.next()
            if c not in (SP, TAB): break
        s.src.unread(c)
        return s.eoln()
    def readStringTo(s):
        r = bytearray()
        while True:
            c = s.src.cur()
            if c == LF or c == EOF_MARK: break
            if c == CR:
                s.src.next()
                if s.src.cur() == LF:
                    s.src.unread(CR); break
                s.lastReadLine = s.src.line(); r.append(CR)
            else:
                s.lastReadLine = s.src.line(); r.append(s.src.next() & 0xFF)
        if s.strict: s.readEoln()
        else: s.eoln()
        return bytes(r)
    def skipBom(s):
        k = 0
        while k < 3 and s.curChar() == BOM[k]:
            k += 1; s.skipChar()
        if k < 3:
            while k > 0:
                k -= 1; s.unreadChar(BOM[k])

def append_msg(message, extra):
    o = message.count(b'\x0b'); c = message.count(b'\x11')
    if o == 1 and c == 1 and message.index(b'\x0b') < message.index(b'\x11'):
        i = message.index(b'\x0b'); j = message.index(b'\x11')
        if message.find(extra, i) != -1 and message.find(extra, i) < j: return message
        return message[:j] + b", " + extra + message[j:]
    return message + b" \x0b" + extra + b"\x11"

def printable(message):
    o = message.count(b'\x0b'); c = message.count(b'\x11')
    if o == 1 and c == 1 and message.index(b'\x0b') < message.index(b'\x11'):
        return message.replace(b'\x0b', b'(').replace(b'\x11', b')')
    return message

LABELS = {2: b"wrong output format ", 3: b"FAIL ", 1: b"wrong answer "}
EXIT = {2: 43, 3: 3, 1: 43}

def quit_outcome(verdict, msg, stream):
    """stream None: through ouf (output role)."""
    msg = msg.split(b'\0')[0].strip(b' \t\n\r')
    mode = stream.mode if stream is not None else 1
    if mode != 1 and verdict != 3:
        if mode == 0 and stream.validator and stream.lastReadLine != -1:
            m = append_msg(append_msg(msg, stream.name.encode()), b"line " + str(stream.lastReadLine).encode())
        else:
            m = append_msg(msg, stream.name.encode())
        return quit_outcome(3, m, None)
    return LABELS[verdict] + printable(msg), EXIT[verdict]


M64 = (1 << 64) - 1
def fnv_init(): return 1469598103934665603
def fnv(h, v): return ((h ^ (v & M64)) * 1099511628211) & M64

class Unmodelled(Exception):
    pass

def run_model(kind, role, strict, valid, data, ops):
    name = {'file': 'data.bin', 'stdin': 'stdin', 'string': 'based on basename'}[kind]
    if valid: name = 'stdin'
    def mk():
        if kind == 'string': return StringSrc(data)
        if kind == 'file': return BufSrc(data, name)
        return FileSrc(data, name)
    st = Stream(mk(), name, role, strict, valid)
    out = []
    keep = b"garbage-before"
    try:
        for op in ops:
            o = op[0]; a = op[1] if len(op) > 1 else None
            res = ''
            closed = st.src is None
            if closed:
                # implementer's choices for a stream without a source, as the library makes them
                if o in 'cnr': res = str(-1)
                elif o == 'R':
                    st.lastReadLine = -1
                    found = -1
                    if found != sc(a):
                        raise Quit(2, b"Unexpected character '" + bytes([255]) + b"', but '" + bytes([a & 0xFF]) + b"' expected", st)
                    res = str(found)
                elif o == 's':
                    st.lastReadLine = -1
                    raise Quit(2, b"Unexpected character '" + bytes([255]) + b"', but ' ' expected", st)
                elif o == 'u': raise ZFail(b"InStream::unreadChar(char): stream \"" + name.encode() + b"\" is not open")
                elif o in 'kbB': pass
                elif o == 'U':
                    if a > 0: raise ZFail(b"InStream::unreadChar(char): stream \"" + name.encode() + b"\" is not open")
                elif o == 'e': res = 'T'
                elif o == 'E': res = 'T'
                elif o in 'lL': res = 'F' if strict else 'T'
                elif o == 'o':
                    st.lastReadLine = -1
                    if strict: raise Quit(2, b"Expected EOLN", st)
                elif o == 'O':
                    st.lastReadLine = -1
                elif o in 'gwtx': raise Quit(2, b"Expected line", st)
                elif o == 'N':
                    h = fnv_init()
                    for i in range(a): h = fnv(h, -1)
                    res = str(h)
                elif o == 'Z': pass
                elif o == 'Q':
                    if kind == 'file': st.src = mk()
                    elif kind == 'string':
                        if role == 1: raise Quit(2, b'Output file not found: "' + name.encode() + b'"', st)
                        if role == 2: raise Quit(3, b'Answer file not found: "' + name.encode() + b'"', st)
                elif o == 'T': pass
                elif o == 'C': res = '0:%d' % fnv_init()
                else: raise Exception(o)
            else:
                if o == 'c': res = str(st.curChar())
                elif o in 'nr': res = str(st.nextChar())
                elif o == 'R': res = str(st.readChar(sc(a)))
                elif o == 's': st.readChar(SP)
                elif o == 'u': st.unreadChar(sc(a))
                elif o == 'k': st.skipChar()
                elif o in 'GP' and st.src.looked: raise Unmodelled()
                elif o == 'G': res = str(st.src.sgetc())
                elif o == 'P': res = str(st.src.sungetc(a))
                elif o == 'U':
                    for i in range(a): st.unreadChar(122)
                elif o == 'b': st.skipBlanks()
                elif o == 'e': res = 'T' if st.eof() else 'F'
                elif o == 'E': res = 'T' if st.seekEof() else 'F'
                elif o == 'l': res = 'T' if st.eoln() else 'F'
                elif o == 'L': res = 'T' if st.seekEoln() else 'F'
                elif o == 'o': st.readEoln()
                elif o == 'O': st.readEof()
                elif o in 'gw': res = st.readStringTo().hex()
                elif o == 't': keep = st.readStringTo(); res = keep.hex()
                elif o == 'x': st.readStringTo()
                elif o == 'B': st.skipBom()
                elif o == 'N':
                    h = fnv_init()
                    for i in range(a): h = fnv(h, st.nextChar())
                    res = str(h)
                elif o == 'T': st.src.setTestCase(a)
                elif o == 'C':
                    v = st.src.getReadChars(); h = fnv_init()
                    for x in v: h = fnv(h, x)
                    res = '%d:%d' % (len(v), h) + ''.join(',%d' % x for x in v[-6:])
                elif o == 'Z': st.src = None
                elif o == 'Q':
                    if kind == 'stdin' or valid: raise Quit(3, b"Can't reset standard handle", st)
                    if kind == 'file': st.src = mk()
                    else:
                        st.src = None
                        if role == 1: raise Quit(2, b'Output file not found: "' + name.encode() + b'"', st)
                        if role == 2: raise Quit(3, b'Answer file not found: "' + name.encode() + b'"', st)
                else: raise Exception(o)
            g = -2 if st.src is None else st.src.line()
            out.append('%s %s L%d G%d\n' % (o, res, st.lastReadLine, g))
        out.append('END\n')
        return ''.join(out).encode(), b'', 0
    except Quit as q:
        err, code = quit_outcome(q.verdict, q.msg, q.stream)
        return ''.join(out).encode(), err, code
    except ZFail as z:
        m = z.msg if isinstance(z.msg, bytes) else z.msg.encode()
        err, code = quit_outcome(3, m, None)
        return ''.join(out).encode(), err, code

def run_prog(prog, kind, role, strict, valid, data, ops, pipe_chunks=None, wd='.'):
    with open(os.path.join(wd, 'data.bin'), 'wb') as f: f.write(data)
    with open(os.path.join(wd, 'script.txt'), 'w') as f:
        f.write('\n'.join(' '.join(str(x) for x in op) for op in ops) + '\n')
    args = [prog, kind, str(role), str(int(strict)), str(int(valid)), 'data.bin', 'script.txt']
    if kind == 'stdin' and pipe_chunks is not None:
        p = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, cwd=wd)
        def feed():
            try:
                i = 0
                for n in pipe_chunks:
                    if i >= len(data): break
                    p.stdin.write(data[i:i + n]); p.stdin.flush(); i += n
                    if random.random() < 0.05: time.sleep(0.002)
                if i < len(data): p.stdin.write(data[i:])
                p.stdin.close()
            except (BrokenPipeError, OSError):
                pass
        t = threading.Thread(target=feed); t.start()
        so = p.stdout.read(); se = p.stderr.read(); p.wait(); t.join()
        return so, se, p.returncode
    with open(os.path.join(wd, 'data.bin'), 'rb') as fin:
        r = subprocess.run(args, stdin=fin, capture_output=True, cwd=wd, timeout=60)
    return r.stdout, r.stderr, r.returncode

PIECES = [b'a', b'b', b' ', b'\t', b'\n', b'\r', b'\r\n', b'\xff', b'\xef\xbb\xbf', b'\xef\xbb', b'\xef',
          b'\x00', b'\x0b', b'\x0c', b'\x80', b'xyz', b'\n\n', b'  ']
ARGS = [97, 98, 32, 9, 10, 13, 255, 0xEF, 0xBB, 0xBF, 0, 120, 11]
OPW = {'c': 8, 'n': 8, 'r': 3, 'R': 4, 's': 1, 'u': 5, 'k': 5, 'b': 4, 'e': 5, 'E': 3, 'l': 6, 'L': 4,
       'o': 1, 'O': 0.3, 'g': 4, 'w': 1, 't': 2, 'x': 1, 'B': 2, 'N': 2, 'Z': 0.2, 'Q': 0.3, 'U': 1}

def gen(rng, kind, valid, big):
    data = b''.join(rng.choice(PIECES) for _ in range(rng.randint(0, 40)))
    ops = []
    if big:
        bnd = rng.choice([1000000, 2000000, 65536, 131072, 4096, 8192, 1000000 + 65536])
        d = rng.randint(-12, 12)
        L = max(0, bnd + d)
        ft = rng.choice(['line', 'blank', 'N', 'blankE'])
        if ft == 'line':
            filler = b'q' * L; ops.append(('g',))
        elif ft in ('blank', 'blankE'):
            filler = bytes(rng.choice(b'  \t\n') for _ in range(L)); ops.append(('b',) if ft == 'blank' else ('E',))
        else:
            filler = bytes(rng.choice(b'qwe\n') for _ in range(L)); ops.append(('N', L + rng.randint(-3, 0) if L > 3 else L))
        if rng.random() < 0.3:
            ops.append(('c',))
            ops.append(('U', rng.choice([1, 999999, 1000000, 1000001, L, L + 1, L + 1000000, L + 1000001])))
        data = filler + data
    ow = dict(OPW)
    if valid: ow['T'] = 1; ow['C'] = 2
    if kind == 'stdin' and rng.random() < 0.5: ow['G'] = 3; ow['P'] = 1; ow['Z'] = 0
    keys = list(ow); w = [ow[k] for k in keys]
    for _ in range(rng.randint(1, 60)):
        o = rng.choices(keys, w)[0]
        if o == 'U': ops.append((o, rng.randint(0, 3)))
        elif o == 'P': ops.append((o, rng.choice([97, 10, 32, 255, 0xEF])))
        elif o in 'Ru': ops.append((o, rng.choice(ARGS)))
        elif o == 'N': ops.append((o, rng.randint(0, 6)))
        elif o == 'T': ops.append((o, rng.choice([1, 2, 3, 0, 1073741823, 1073741824, -1])))
        else: ops.append((o,))
    return data, ops

def main():
    prog = os.path.abspath(sys.argv[1]); seed0 = int(sys.argv[2]); count = int(sys.argv[3])
    bigp = float(sys.argv[4]) if len(sys.argv) > 4 else 0.0
    wd = tempfile.mkdtemp(prefix='zelkor_core_model_')
    bad = 0
    try:
        for i in range(count):
            rng = random.Random(seed0 * 1000003 + i)
            kind = rng.choice(['file', 'stdin', 'stdinpipe', 'string', 'valid', 'validpipe'])
            valid = kind.startswith('valid')
            pipe = kind.endswith('pipe')
            k = 'stdin' if (valid or kind.startswith('stdin')) else kind
            role = 0 if valid else rng.choice([0, 1, 2])
            strict = rng.random() < 0.5
            if valid and rng.random() < 0.8: strict = True
            big = rng.random() < bigp
            data, ops = gen(rng, k, valid, big)
            chunks = None
            if pipe:
                mode = rng.choice(['all', 'small', 'mixed'])
                if mode == 'all': chunks = [len(data) + 1]
                elif mode == 'small': chunks = [rng.randint(1, 7) for _ in range(len(data) + 1)]
                else: chunks = [rng.choice([1, 2, 100, 4095, 4096, 65536, 70000]) for _ in range(len(data) // 50 + 10)]
            try:
                exp = run_model(k, role, strict, valid, data, ops)
            except Unmodelled:
                continue
            got = run_prog(prog, k, role, strict, valid, data, ops, chunks, wd)
            if exp != got:
                bad += 1
                print('MISMATCH seed', seed0, 'case', i, 'source', kind, 'role', role, 'strict', strict, 'length', len(data))
                print(' data', data if len(data) < 300 else (data[:50], '...', data[-150:]))
                print(' calls', ops[:80])
                eo, ee, ec = exp; go, ge, gc = got
                el = eo.split(b'\n'); gl = go.split(b'\n')
                for j in range(max(len(el), len(gl))):
                    a = el[j] if j < len(el) else None; b = gl[j] if j < len(gl) else None
                    if a != b:
                        print('  first difference at call', j, ops[j] if j < len(ops) else None, '\n   model  ', a, '\n   program', b)
                        break
                if ee != ge or ec != gc: print('  model  ', ee, ec, '\n  program', ge, gc)
                if bad > 3: break
    finally:
        shutil.rmtree(wd, ignore_errors=True)
    print('%d cases, %d differ' % (count, bad))
    sys.exit(1 if bad else 0)

if __name__ == '__main__':
    main()

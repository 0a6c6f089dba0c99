#!/usr/bin/env python3
"""A model of the library's number reads, written independently of its code.

It follows the reads step by step on a byte string: blanks and words as the streams
take them (strict or not, standard input ending at a 0xFF byte), the conversions of
number words with their messages, the range checks with their four message forms, the
array frame with its index and separators, and the validator's bound records. A read
that ends the run raises Fail with the verdict given to the stream and the message.
check.py compares it with a built program."""
import re

INT_MAX = 2**31 - 1
INT_MIN = -2**31
LL_MAX = 2**63 - 1
LL_MIN = -2**63
ULL_MAX = 2**64 - 1
BLANKS = b'\n\r \t'
EOF = None
BLANK_RUN = re.compile(rb'[\n\r \t]*')
WORD_RUN = re.compile(rb'[^\n\r \t]*')


class Fail(Exception):
    def __init__(self, verdict, msg):
        self.verdict = verdict  # 'pe', 'wa', 'ueof', 'fail'
        # bytes; the quit procedure takes its message as a C string, so a NUL ends it
        self.msg = msg.split(b'\0')[0]


def part(w):
    w = w.replace(b'\0', b'~')
    if len(w) > 64:
        w = w[:30] + b'...' + w[-31:]
    return w


def vtos_int(v):
    return str(v).encode()


def gfmt(x):
    s = '%g' % x
    return s.encode()


def hrs(v, unsigned=False):
    if v == 0:
        return b'0'
    m, e = v, 0
    while m % 10 == 0:  # python: divisible check fine for negatives
        m = m // 10 if m > 0 else -((-m) // 10)
        e += 1
    if e <= 6:
        return vtos_int(v)
    if m == 1:
        return b'10^' + vtos_int(e)
    if m == -1 and not unsigned:
        return b'-10^' + vtos_int(e)
    return vtos_int(m) + b'*10^' + vtos_int(e)


def isdig(c):
    return 48 <= c <= 57


def word_fault(w, prefix):
    """The fault of a word that is not a number: raised at once for a NUL byte."""
    if b'\0' in w:
        raise Fail('pe', prefix + b'"' + part(w) + b'" found (it contains \\0)')
    return Fail('pe', prefix + b'"' + part(w) + b'" found')


def s2ll(w, prefix=b'Expected integer, but '):
    bad = word_fault(w, prefix)
    n = len(w)
    if n == 0 or n > 20:
        raise bad
    sign = n > 1 and w[0:1] == b'-'
    d = w[1:] if sign else w
    zeros = 0
    for c in d:
        if c == 48:
            zeros += 1
        else:
            break
    if not all(isdig(c) for c in d):
        raise bad
    v = int(w)
    if v < LL_MIN or v > LL_MAX:
        raise bad
    if zeros > 1 or (zeros == 1 and (v != 0 or sign)):
        raise bad
    return v


def s2ull(w):
    bad = word_fault(w, b'Expected unsigned integer, but ')
    n = len(w)
    if n == 0 or n > 20:
        raise bad
    if n > 1 and w[0] == 48:
        raise bad
    if not all(isdig(c) for c in w):
        raise bad
    v = int(w)
    if v > ULL_MAX:
        raise bad
    return v


NUMBER = re.compile(rb'[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\Z')


def s2d(w):
    bad = word_fault(w, b'Expected double, but ')
    cnt = {'d': 0, 'e': 0, '-': 0, '+': 0, '.': 0}
    for c in w:
        ch = chr(c)
        if ch.isdigit() and c < 128:
            cnt['d'] += 1
        elif ch in 'eE':
            cnt['e'] += 1
        elif ch in '-+.':
            cnt[ch] += 1
        else:
            raise bad
    if cnt['d'] == 0 or cnt['-'] > 2 or cnt['+'] > 2 or cnt['.'] > 1 or cnt['e'] > 1:
        raise bad
    if not NUMBER.match(w):
        raise bad
    return float(w)


def s2sd(w, mn, mx):
    if b'\0' in w:
        raise Fail('pe', b'Expected double, but "' + part(w) + b'" found (it contains \\0)')
    if mn < 0:
        raise Fail('fail', b'stringToStrictDouble: minAfterPointDigitCount should be non-negative.')
    if mn > mx:
        raise Fail('fail', b'stringToStrictDouble: minAfterPointDigitCount should be less or equal to maxAfterPointDigitCount.')
    bad = Fail('pe', b'Expected strict double, but "' + part(w) + b'" found')
    n = len(w)
    if n == 0 or n > 1000:
        raise bad
    if not (w[0] == 45 or isdig(w[0])):
        raise bad
    point = None
    for i in range(1, n - 1):
        if w[i] == 46:
            if point is not None:
                raise bad
            point = i
        elif not isdig(w[i]):
            raise bad
    if not isdig(w[n - 1]):
        raise bad
    after = n - point - 1 if point is not None else 0
    if after < mn or after > mx:
        raise Fail('pe', b'Expected strict double with number of digits after point in range [' + vtos_int(mn) + b','
                   + vtos_int(mx) + b'], but "' + part(w) + b'" found')
    fd = None
    for i in range(n):
        if isdig(w[i]):
            fd = i
            break
    if fd is None or fd > 1:
        raise bad
    if w[fd] == 48 and fd + 1 < n and isdig(w[fd + 1]):
        raise bad
    dbl = Fail('pe', b'Expected double, but "' + part(w) + b'" found')
    if not NUMBER.match(w):
        raise dbl
    v = float(w)
    if v > 1e300 or v < -1e300:
        raise dbl
    if w[0] == 45 and v >= 0:
        raise Fail('pe', b'Redundant minus in "' + part(w) + b'" found')
    return v


class Stream:
    def __init__(self, data, stdin, strict):
        if stdin and b'\xff' in data:
            data = data[:data.index(b'\xff')]
        self.d = data
        self.p = 0
        self.strict = strict
        self.elementIndex = INT_MAX
        self.lastReadLine = -1
        self.line = 1
        self.bounds = {}
        self.mtl = 33554432

    def cur(self):
        return self.d[self.p] if self.p < len(self.d) else EOF

    def take(self):
        c = self.cur()
        if c is not None:
            self.p += 1
            if c == 10:
                self.line += 1
        return c

    def skip_blanks(self):
        m = BLANK_RUN.match(self.d, self.p)
        e = m.end()
        self.line += self.d.count(b'\n', self.p, e)
        self.p = e

    def word(self, eofmsg):
        if not self.strict:
            self.skip_blanks()
            if self.cur() is None:
                raise Fail('ueof', eofmsg)
        self.lastReadLine = self.line
        c = self.take()
        if c is None:
            raise Fail('ueof', b'Unexpected end of file - token expected')
        if c in BLANKS:
            raise Fail('pe', b'Unexpected white-space - token expected')
        m = WORD_RUN.match(self.d, self.p)
        e = m.end()
        w = self.d[self.p - 1:e]
        if len(w) > self.mtl:
            self.p = self.p - 1 + self.mtl + 1
            raise Fail('pe', b'Length of token exceeds ' + str(self.mtl).encode() + b", token is '" + part(w[:self.mtl + 1]) + b"...'")
        self.p = e
        return w

    def space(self):
        self.lastReadLine = self.line
        c = self.take()
        if c == 32:
            return
        if c in (10, 13):
            raise Fail('pe', b'Unexpected character #' + vtos_int(c) + b", but ' ' expected")
        f = bytes([255 if c is None else c])
        raise Fail('pe', b"Unexpected character '" + f + b"', but ' ' expected")

    # --- reads
    def read_int(self):
        w = self.word(b'Unexpected end of file - int32 expected')
        v = s2ll(w)
        if v < INT_MIN or v > INT_MAX:
            raise Fail('pe', b'Expected int32, but "' + part(w) + b'" found')
        return v

    def read_long(self):
        return s2ll(self.word(b'Unexpected end of file - int64 expected'))

    def read_ulong(self):
        return s2ull(self.word(b'Unexpected end of file - int64 expected'))

    def range_fail(self, kind, v, mn, mx, name):
        rng = b'violates the range [' + mn + b', ' + mx + b']'
        if self.elementIndex == INT_MAX:
            if not name:
                raise Fail('wa', kind + b' ' + v + b' ' + rng)
            raise Fail('wa', kind + b' parameter [name=' + name + b'] equals to ' + v + b', ' + rng)
        idx = vtos_int(self.elementIndex)
        if not name:
            raise Fail('wa', kind + b' element [index=' + idx + b'] equals to ' + v + b', ' + rng)
        raise Fail('wa', kind + b' element ' + name + b'[' + idx + b'] equals to ' + v + b', ' + rng)

    def bound(self, name, minhit, maxhit):
        if not (self.strict and name):
            return
        key = name
        fmin = fmax = False
        if len(name) > 0 and name[0:1] == b'~':
            fmin = True
        if len(name) > 0 and name[-1:] == b'~':
            fmax = True
        key = name[1 if fmin else 0: len(name) - (1 if fmax else 0)]
        a, b = self.bounds.get(key, (False, False))
        self.bounds[key] = (a or minhit or fmin, b or maxhit or fmax)

    def int_ranged(self, kind, v, mn, mx, name, unsigned=False):
        if v < mn or v > mx:
            self.range_fail(kind, vtos_int(v), hrs(mn, unsigned), hrs(mx, unsigned), name)
        self.bound(name, v == mn, v == mx)
        return v

    def read_real(self):
        return s2d(self.word(b'Unexpected end of file - double expected'))

    def read_strict(self, mn, mx):
        return s2sd(self.word(b'Unexpected end of file - strict double expected'), mn, mx)

    def real_ranged(self, kind, v, mn, mx, name):
        if mn > v or v > mx:
            self.range_fail(kind, gfmt(v), gfmt(mn), gfmt(mx), name)
        self.bound(name, delta(mn, v) < 1e-12, delta(mx, v) < 1e-12)
        return v

    def array(self, op, size, base, read):
        if size < 0:
            raise Fail('fail', op + b': size should be non-negative.')
        if size > 100000000:
            raise Fail('fail', op + b': size should be at most 100000000.')
        self.elementIndex = base
        out = []
        for i in range(size):
            out.append(read())
            self.elementIndex = self.elementIndex + 1
            if self.elementIndex > INT_MAX:
                self.elementIndex = INT_MIN
            if self.strict and i + 1 < size:
                self.space()
        self.elementIndex = INT_MAX
        return out


def delta(ref, v):
    d = abs(v - ref)
    if abs(ref) > 1e-9:
        return min(d, abs(d / ref))
    return d


def c17g(x):
    if x != x:
        return 'nan'
    if x == float('inf'):
        return 'inf'
    if x == float('-inf'):
        return '-inf'
    return '%.17g' % x


def run_ops(st, ops, out):
    """ops: list of tuples; appends result lines (str) to out; raises Fail."""
    for op in ops:
        o = op[0]
        a = op[1:]
        if o in ('I', 'Ig'):
            r = str(st.read_int())
        elif o == 'L':
            r = str(st.read_long())
        elif o == 'U':
            r = str(st.read_ulong())
        elif o in ('i', 'ic', 'ig', 'i0'):
            name = a[2] if o != 'i0' else b''
            r = str(st.int_ranged(b'Integer', st.read_int(), a[0], a[1], name))
        elif o in ('l', 'lc'):
            r = str(st.int_ranged(b'Integer', st.read_long(), a[0], a[1], a[2]))
        elif o in ('u', 'uc', 'lu'):
            r = str(st.int_ranged(b'Unsigned integer', st.read_ulong(), a[0], a[1], a[2], True))
        elif o in ('ai', 'ag', 'al', 'au'):
            n, mn, mx, name, base = a
            opname = {'ai': b'readInts', 'ag': b'readIntegers', 'al': b'readLongs', 'au': b'readUnsignedLongs'}[o]
            if o in ('ai', 'ag'):
                f = lambda: st.int_ranged(b'Integer', st.read_int(), mn, mx, name)
            elif o == 'al':
                f = lambda: st.int_ranged(b'Integer', st.read_long(), mn, mx, name)
            else:
                f = lambda: st.int_ranged(b'Unsigned integer', st.read_ulong(), mn, mx, name, True)
            r = ','.join(str(x) for x in st.array(opname, n, base, f))
        elif o in ('aI', 'aG', 'aL', 'aU'):
            n, base = a
            opname = {'aI': b'readInts', 'aG': b'readIntegers', 'aL': b'readLongs', 'aU': b'readUnsignedLongs'}[o]
            f = {'aI': st.read_int, 'aG': st.read_int, 'aL': st.read_long, 'aU': st.read_ulong}[o]
            r = ','.join(str(x) for x in st.array(opname, n, base, f))
        elif o in ('R', 'Rd'):
            r = c17g(st.read_real())
        elif o in ('r', 'rd'):
            r = c17g(st.real_ranged(b'Double', st.read_real(), a[0], a[1], a[2]))
        elif o in ('s', 'sd'):
            lo, hi, mn, mx, name = a
            r = c17g(st.real_ranged(b'Strict double', st.read_strict(mn, mx), lo, hi, name))
        elif o in ('ar', 'ad'):
            n, lo, hi, name, base = a
            opname = b'readReals' if o == 'ar' else b'readDoubles'
            r = ','.join(c17g(x) for x in st.array(opname, n, base,
                                                   lambda: st.real_ranged(b'Double', st.read_real(), lo, hi, name)))
        elif o in ('aR', 'aD'):
            n, base = a
            opname = b'readReals' if o == 'aR' else b'readDoubles'
            r = ','.join(c17g(x) for x in st.array(opname, n, base, st.read_real))
        elif o in ('as', 'asd'):
            n, lo, hi, mn, mx, name, base = a
            opname = b'readStrictReals' if o == 'as' else b'readStrictDoubles'
            r = ','.join(c17g(x) for x in st.array(
                opname, n, base, lambda: st.real_ranged(b'Strict double', st.read_strict(mn, mx), lo, hi, name)))
        elif o == 'tok':
            st.word(b'Unexpected end of file - token expected')
            r = '.'
        elif o == 'sp':
            st.space()
            r = '.'
        elif o == 'mtl':
            st.mtl = a[0]
            r = '.'
        elif o == 'eoln':
            st.lastReadLine = st.line
            c = st.cur()
            if c == 10:
                st.take()
            elif st.strict:
                raise Fail('pe', b'Expected EOLN')
            elif c == 13 and st.d[st.p + 1:st.p + 2] == b'\n':
                st.take()
                st.take()
            elif c is not None:
                raise Fail('pe', b'Expected EOLN')
            r = '.'
        else:
            raise ValueError(o)
        out.append(r)

#!/usr/bin/env python3
"""Differential check of the number reads and number texts against model.py.

Builds two small programs from dist/zelkor.h as a judge builds them (probe.cpp, and a
formatter of vtos, toString and toHumanReadableString), then runs random and crafted
scripts of reads through every route a read can take: the checker's standard input from
a file and from a pipe, its input and answer files, a stream over a string, and the
validator's strict standard input from a file, from a pipe and over a string. Words are
put across the block ends of standard input (64 KiB) and of named files (1000000 bytes)
with --boundaries. Every result line, exit code, verdict message and bounds log must be
what the model says. Exits 1 on any difference, listing the first ones.

    python3 tools/number_reads_check/check.py [--seed S] [--count N] [--boundaries]
        [--jobs J] [--compiler g++] [--flags "-O2"] [--probe PROGRAM]
"""
import argparse
import os
import random
import struct
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
import model as M  # noqa: E402

PROBE = None
WORK = None


ROLES_NONSTRICT = ['checker-ouf-file', 'checker-ouf-pipe', 'checker-inf', 'checker-ans', 'checker-str']
ROLES_STRICT = ['validator-file', 'validator-pipe', 'validator-str']


def op_text(op):
    parts = [op[0]]
    for x in op[1:]:
        if isinstance(x, bytes):
            parts.append(x.decode() if x else '-')
        elif isinstance(x, float):
            parts.append(repr(x))
        else:
            parts.append(str(x))
    return ':'.join(parts)


def marks(m):
    a, b = m.count(b'\x0b'), m.count(b'\x11')
    if a == 1 and b == 1 and m.index(b'\x0b') < m.index(b'\x11'):
        return m.index(b'\x0b'), m.index(b'\x11')
    return None


def append(m, extra):
    k = marks(m)
    if k:
        if m.find(extra, k[0]) != -1 and m.find(extra, k[0]) < k[1]:
            return m
        return m[:k[1]] + b', ' + extra + m[k[1]:]
    return m + b' \x0b' + extra + b'\x11'


def printable(m):
    k = marks(m)
    if k:
        return m[:k[0]] + b'(' + m[k[0] + 1:k[1]] + b')' + m[k[1] + 1:]
    return m


def expected(role, ops, data):
    stdin = role.endswith('-file') or role.endswith('-pipe')
    strict = role.startswith('validator')
    st = M.Stream(data, stdin, strict)
    out = []
    fail = None
    try:
        M.run_ops(st, ops, out)
    except M.Fail as f:
        fail = f
    if fail is None:
        if strict:
            log = ''.join('"%s":%s%s\n' % (k.decode(), ' min-value-hit' if v[0] else '', ' max-value-hit' if v[1] else '')
                          for k, v in sorted(st.bounds.items()))
            return out, 0, b'', log
        return out, 42, b'done', None
    msg = fail.msg
    if role.startswith('checker-ouf') or role == 'checker-str':
        rc = 3 if fail.verdict == 'fail' else 43
        return out, rc, printable(msg), None
    if role in ('checker-inf', 'checker-ans'):
        if fail.verdict != 'fail':
            msg = append(msg, b'data.bin')
        return out, 3, printable(msg), None
    if fail.verdict != 'fail':
        if role == 'validator-str':
            msg = append(msg, b'based on stdin')
        else:
            msg = append(append(msg, b'stdin'), b'line ' + str(st.lastReadLine).encode())
    return out, 3, b'FAIL ' + printable(msg), None


def actual(role, ops, data):
    with tempfile.TemporaryDirectory(dir=WORK) as d:
        r = role.rsplit('-', 1)[0] if role.endswith(('-file', '-pipe')) else role
        with open(os.path.join(d, 'script.txt'), 'w') as f:
            f.write(r + ' ' + ' '.join(op_text(o) for o in ops))
        for nm in ('data.bin', 'content.bin'):
            with open(os.path.join(d, nm), 'wb') as f:
                f.write(data)
        open(os.path.join(d, 'empty.txt'), 'w').close()
        os.mkdir(os.path.join(d, 'fb'))
        if role.startswith('checker'):
            if role == 'checker-inf':
                args = ['data.bin', 'empty.txt', 'fb']
            elif role == 'checker-ans':
                args = ['empty.txt', 'data.bin', 'fb']
            else:
                args = ['empty.txt', 'empty.txt', 'fb']
        else:
            args = ['--testOverviewLogFileName', 'log.txt']
        stdin_data = data if (role.endswith('-pipe') or role in ('checker-str', 'validator-str')) else None
        if role in ('checker-inf', 'checker-ans'):
            stdin_data = b''
        kw = {}
        if role.endswith('-file'):
            fh = open(os.path.join(d, 'data.bin'), 'rb')
            kw['stdin'] = fh
        else:
            kw['input'] = stdin_data
        p = subprocess.run([PROBE] + args, cwd=d, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60, **kw)
        if 'stdin' in kw:
            kw['stdin'].close()
        out = p.stdout.decode('latin1').split('\n')
        if out and out[-1] == '':
            out.pop()
        if role.startswith('checker'):
            jm = os.path.join(d, 'fb', 'judgemessage.txt')
            msg = open(jm, 'rb').read() if os.path.exists(jm) else b'<none>' + p.stderr
        else:
            msg = p.stderr
        log = None
        if role.startswith('validator') and p.returncode == 0:
            lp = os.path.join(d, 'log.txt')
            log = open(lp).read() if os.path.exists(lp) else '<nolog>'
        return out, p.returncode, msg, log


def check(case):
    role, ops, data = case
    # On standard input a 0xFF byte reads as the end of input, and which read takes it
    # decides whether the bytes after it are seen later (by the next read, or by the
    # final end-of-input check): the model ends the input at the first such byte, so it
    # speaks for standard input only where that byte is the last.
    ff = data.find(b'\xff')
    if role.endswith(('-file', '-pipe')) and ff != -1 and ff + 1 < len(data):
        return None
    e = expected(role, ops, data)
    try:
        a = actual(role, ops, data)
    except subprocess.TimeoutExpired:
        return (case, e, 'TIMEOUT')
    e2 = ([x for x in e[0]], e[1], e[2], e[3])
    if e2 != a:
        return (case, e2, a)
    return None


def report(bad, limit=30):
    for case, e, a in bad[:limit]:
        role, ops, data = case
        print('ROLE', role)
        print('OPS ', ' '.join(op_text(o) for o in ops))
        print('DATA', repr(data[:300]), len(data))
        print('EXP ', e)
        print('GOT ', a)
        print()


def run_cases(cases, jobs=8):
    with ThreadPoolExecutor(jobs) as ex:
        res = list(ex.map(check, cases))
    return [r for r in res if r is not None]


CRAFT_INT = [b'0', b'-0', b'00', b'007', b'+5', b'-', b'-00', b'01', b'2147483647', b'2147483648', b'-2147483648',
             b'-2147483649', b'9223372036854775807', b'9223372036854775808', b'-9223372036854775808',
             b'-9223372036854775809', b'18446744073709551615', b'18446744073709551616', b'99999999999999999999',
             b'999999999999999999', b'-999999999999999999', b'1000000000000000000', b'-1000000000000000000',
             b'9999999999999999999', b'-9999999999999999999', b'10000000000000000000', b'123456789012345678901',
             b'-12345678901234567890', b'1e5', b'nan', b'inf', b'1.0', b'0x10', b'1\0', b'\0', b'5a', b'--5', b'-+5',
             b'12345678', b'-12345678', b'123456789', b'1234567', b'00000000000000000000', b'-0000000000000000001',
             b'4294967295', b'4294967296', b'-4294967296', b'1000000000', b'-1000000000', b'10000000', b'\xff',
             b'5\xff', b'12345678\xff9', b'1' * 30, b'-' + b'9' * 19, b'9' * 19, b'1' + b'0' * 18, b'1' + b'0' * 19]

CRAFT_REAL = [b'1e5', b'.5', b'5.', b'1.e5', b'+3', b'007.5', b'+.5e-3', b'-1E-3', b'-0', b'1e-400', b'1e999',
              b'-1e999', b'--1', b'1e', b'1e+', b'5-', b'1-2', b'1e5e', b'0x10', b'inf', b'nan', b'-nan', b'.', b'-.',
              b'e5', b'.e5', b'1.5', b'1.50', b'0.25', b'-3', b'0', b'1.500', b'-.5', b'01.5', b'+1.5', b'1.2.3',
              b'-0.00', b'-0.0', b'2' + b'0' * 300, b'1' + b'0' * 300, b'-1' + b'0' * 300, b'-2' + b'0' * 300,
              b'3', b'0.0000000000001', b'0.000000000001', b'999999999.9995', b'999999999', b'1000000000',
              b'1.0000001', b'-0.' + b'0' * 995 + b'1', b'0.' + b'0' * 997 + b'1', b'1' * 1001, b'1.' + b'5' * 998,
              b'12345678901234567890', b'9007199254740993', b'9007199254740992', b'0.1', b'123.456',
              b'1234567890123456789', b'12345678901234567890.5', b'0.1234567890123456789', b'0.12345678901234567890123',
              b'1.' + b'0' * 22 + b'1', b'4.35', b'2.675', b'1e-5', b'-1e-320', b'1e308', b'1.7976931348623157e308',
              b'1.8e308', b'00', b'-00', b'0.', b'-', b'+', b'1+', b'1e+5', b'1E-05', b'+-1', b'-+1', b'1e--5',
              b'++1', b'1\0', b'0.5\xff', b'-0.5', b'-05', b'5e', b'5.e', b'.5e1', b'-.5e1', b'0e0', b'-0e0',
              b'0000000000000000000000.5', b'1.5e', b'12.34.', b'123456789012345678901234567890']

DIGITS = b'0123456789'
BIG = False
RR = False
MTL = 0.0


def rand_int_word(r):
    k = r.random()
    if k < 0.35:
        return r.choice(CRAFT_INT)
    if k < 0.75:
        n = r.choice([1, 1, 2, 3, 5, 8, 9, 10, 11, 17, 18, 19, 20, 21])
        w = bytes([r.choice(DIGITS[1:])]) + bytes(r.choice(DIGITS) for _ in range(n - 1))
        if r.random() < 0.4:
            w = b'-' + w
        if r.random() < 0.05:
            w = b'0' + w
        return w
    if k < 0.9:
        v = r.choice([r.randint(-10, 10), r.randint(-1000, 1000), r.randint(-2**31 - 3, 2**31 + 2),
                      r.randint(-2**63 - 3, 2**63 + 2), r.randint(0, 2**64 + 3)])
        return str(v).encode()
    alpha = b'0123456789-+.eE x\0\x0b\x11('
    return bytes(r.choice(alpha) for _ in range(r.randint(1, 6))).replace(b' ', b'1')


def rand_real_word(r):
    k = r.random()
    if k < 0.35:
        return r.choice(CRAFT_REAL)
    if k < 0.75:
        ip = bytes(r.choice(DIGITS) for _ in range(r.choice([0, 1, 1, 1, 2, 3, 6, 9, 16, 19, 20])))
        fp = bytes(r.choice(DIGITS) for _ in range(r.choice([0, 1, 2, 3, 5, 9, 15, 18, 22, 23, 30])))
        w = ip
        if r.random() < 0.8:
            w += b'.' + fp
        if r.random() < 0.15:
            w += r.choice([b'e', b'E']) + r.choice([b'', b'+', b'-']) + str(r.randint(0, 400)).encode()
        if r.random() < 0.4:
            w = b'-' + w
        elif r.random() < 0.05:
            w = b'+' + w
        return w or b'0'
    if k < 0.9:
        x = r.choice([r.uniform(-1e3, 1e3), r.uniform(-1, 1), r.uniform(-1e9, 1e9), 10 ** r.uniform(-20, 20)])
        return (b'%.' + str(r.randint(0, 12)).encode() + b'f') % x
    alpha = b'0123456789-+.eE\0'
    return bytes(r.choice(alpha) for _ in range(r.randint(1, 7)))


INT_RANGES = [(1, 10), (1, 10**9), (-10**9, 10**9), (0, 0), (5, 1), (-2**31, 2**31 - 1), (0, 100), (-5, -1),
              (10**7, 2 * 10**7), (-15 * 10**7, 15 * 10**7), (1, 2147483647)]
LL_RANGES = [(-10**18, 10**18), (-2**63, 2**63 - 1), (1, 10**18), (0, 123 * 10**10), (-10, 10), (7, 3)]
ULL_RANGES = [(0, 5), (0, 2**64 - 1), (10**19, 2**64 - 1), (1, 10**19), (0, 10**9)]
REAL_RANGES = [(0.0, 1.0), (-1.0, 1.0), (0.0, 1e9), (-1e18, 1e18), (0.5, 0.25), (-1e300, 1e300), (0.0, 10.0),
               (1.5, 1.5), (-0.0, 0.0), (1e-12, 1e-11)]
DIGIT_COUNTS = [(0, 2), (2, 2), (1, 2), (0, 0), (0, 10), (1, 1), (0, 1000), (-1, 2), (3, 2), (5, 30)]
NAMES = [b'', b'', b'n', b'x', b'~t', b't~', b'v']


def rrange(r, lo, hi):
    a = r.choice([r.randint(lo, hi), r.randint(-1000, 1000), r.randint(lo, hi) // 10**r.randint(0, 18) * 10**r.randint(0, 18)])
    b = r.choice([r.randint(lo, hi), a + r.randint(0, 1000), r.randint(lo, hi) // 10**r.randint(0, 18) * 10**r.randint(0, 18)])
    a, b = max(lo, min(hi, a)), max(lo, min(hi, b))
    if r.random() < 0.9 and a > b:
        a, b = b, a
    return a, b


def rreal(r):
    def one():
        return r.choice([r.uniform(-1, 1) * 10 ** r.randint(-15, 15), float(r.randint(-10**6, 10**6)),
                         round(r.uniform(-100, 100), r.randint(0, 6)), 0.0])
    a, b = one(), one()
    if r.random() < 0.9 and a > b:
        a, b = b, a
    return a, b


def rand_op(r, strict):
    """Returns (op, words): the op tuple and the words it consumes (as they should appear)."""
    k = r.randint(0, 21)
    if RR:
        global INT_RANGES, LL_RANGES, ULL_RANGES, REAL_RANGES
        INT_RANGES = [rrange(r, -2**31, 2**31 - 1)]
        LL_RANGES = [rrange(r, -2**63, 2**63 - 1)]
        ULL_RANGES = [rrange(r, 0, 2**64 - 1)]
        REAL_RANGES = [rreal(r)]
    name = r.choice(NAMES)
    if k == 0:
        return ('I' if r.random() < 0.7 else 'Ig',), [rand_int_word(r)]
    if k == 1:
        return ('L',), [rand_int_word(r)]
    if k == 2:
        return ('U',), [rand_int_word(r)]
    if k in (3, 4):
        lo, hi = r.choice(INT_RANGES)
        w = rand_int_word(r) if r.random() < 0.6 else str(r.choice([lo, hi, lo - 1, hi + 1, (lo + hi) // 2])).encode()
        return (r.choice(['i', 'ic', 'ig', 'i0']), lo, hi, name), [w]
    if k == 5:
        lo, hi = r.choice(LL_RANGES)
        w = rand_int_word(r) if r.random() < 0.6 else str(r.choice([lo, hi, lo - 1, hi + 1])).encode()
        return (r.choice(['l', 'lc']), lo, hi, name), [w]
    if k == 6:
        lo, hi = r.choice(ULL_RANGES)
        w = rand_int_word(r) if r.random() < 0.6 else str(r.choice([lo, hi, lo + 1, hi + 1])).encode()
        return (r.choice(['u', 'uc', 'lu']), lo, hi, name), [w]
    if k in (7, 8, 9):
        o = r.choice(['ai', 'ag', 'al', 'au'])
        lo, hi = r.choice({'ai': INT_RANGES, 'ag': INT_RANGES, 'al': LL_RANGES, 'au': ULL_RANGES}[o])
        n = r.choice([0, 1, 2, 3, 5, 20, 100, 100, 30000 if BIG else 100])
        if r.random() < 0.03:
            n = r.choice([-1, -5, 100000001])
        base = r.choice([1, 1, 0, -3, 2147483646, 2147483647, -2147483648, 100])
        words = []
        for _ in range(min(max(n, 0), 50000)):
            if r.random() < 0.85:
                if o == 'au':
                    v = r.randint(max(lo, 0), max(hi, 0)) if lo <= hi else lo
                else:
                    v = r.randint(lo, hi) if lo <= hi else lo
                if r.random() < 0.2:
                    v = r.choice([lo, hi])
                words.append(str(v).encode())
            else:
                words.append(rand_int_word(r))
        return (o, n, lo, hi, name, base), words
    if k == 10:
        o = r.choice(['aI', 'aG', 'aL', 'aU'])
        n = r.choice([0, 1, 2, 3, 7, 50])
        base = r.choice([1, 0, 2147483647])
        return (o, n, base), [rand_int_word(r) if r.random() < 0.3 else str(r.randint(0, 99999)).encode()
                              for _ in range(n)]
    if k in (11, 12):
        return (r.choice(['R', 'Rd']),), [rand_real_word(r)]
    if k in (13, 14):
        lo, hi = r.choice(REAL_RANGES)
        return (r.choice(['r', 'rd']), lo, hi, name), [rand_real_word(r)]
    if k in (15, 16, 17):
        lo, hi = r.choice(REAL_RANGES)
        mn, mx = r.choice(DIGIT_COUNTS) if r.random() < 0.9 else (r.randint(-1, 3), r.randint(-1, 3))
        return (r.choice(['s', 'sd']), lo, hi, mn, mx, name), [rand_real_word(r)]
    if k in (18, 19):
        o = r.choice(['ar', 'ad'])
        lo, hi = r.choice(REAL_RANGES)
        n = r.choice([0, 1, 2, 4, 10])
        if r.random() < 0.03:
            n = r.choice([-1, 100000001])
        base = r.choice([1, 0, 2147483647])
        return (o, n, lo, hi, name, base), [rand_real_word(r) for _ in range(min(max(n, 0), 50000))]
    if k == 20:
        o = r.choice(['aR', 'aD'])
        n = r.choice([0, 1, 3])
        return (o, n, r.choice([1, 0])), [rand_real_word(r) for _ in range(n)]
    o = r.choice(['as', 'asd'])
    lo, hi = r.choice(REAL_RANGES)
    mn, mx = r.choice(DIGIT_COUNTS)
    n = r.choice([0, 1, 2, 4, 10])
    if r.random() < 0.03:
        n = r.choice([-1, 100000001])
    base = r.choice([1, 0, 2147483647])
    return (o, n, lo, hi, mn, mx, name, base), [rand_real_word(r) for _ in range(min(max(n, 0), 50000))]


def sep_nonstrict(r):
    return bytes(r.choice(b' \t\n\r') for _ in range(r.choice([1, 1, 1, 2, 3])))


def sep_strict(r):
    if r.random() < 0.97:
        return b' '
    return r.choice([b'  ', b'\n', b'\t', b'\r\n', b'x', b''])


def make_case(r, strict, pad=None):
    ops = []
    data = bytearray()
    if pad:
        data += b'p' * pad + b' '
        ops.append(('tok',))
        if strict:
            ops.append(('sp',))
    if r.random() < MTL:
        ops.append(('mtl', r.choice([0, 1, 2, 3, 5, 8, 9, 10, 11, 17, 18, 19, 20, 21, 64, 100])))
    nops = r.randint(1, 6)
    for j in range(nops):
        op, words = rand_op(r, strict)
        if j > 0:
            if strict:
                if r.random() < 0.3:
                    ops.append(('eoln',))
                    data += b'\n' if r.random() < 0.97 else r.choice([b' ', b'\r\n', b''])
                else:
                    ops.append(('sp',))
                    data += sep_strict(r)
            else:
                data += sep_nonstrict(r)
        elif not strict and r.random() < 0.3:
            data += sep_nonstrict(r)
        ops.append(op)
        for i, w in enumerate(words):
            if i > 0:
                data += sep_strict(r) if strict else sep_nonstrict(r)
            data += w
    if r.random() < 0.3:
        data += b'\n' if strict else sep_nonstrict(r)
    if r.random() < 0.1:
        data = data[:r.randint(0, len(data))]
    return ops, bytes(data)


def cases(seed, count, pads=(None,)):
    r = random.Random(seed)
    out = []
    for _ in range(count):
        strict = r.random() < 0.4
        pad = r.choice(pads)
        # Some scripts of the strict kind (single spaces, readSpace and readEoln after the
        # numbers) run on the other streams too: they show what a read leaves unread.
        ops, data = make_case(r, strict or r.random() < 0.25, pad)
        roles = ROLES_STRICT if strict else ROLES_NONSTRICT
        for role in roles:
            out.append((role, ops, data))
    return out



FORMAT_PROBE = r"""
#include "zelkor.h"
#include <cstdio>
#include <cstring>
#include <string>
int main() {
    char line[256];
    while (std::fgets(line, sizeof line, stdin)) {
        line[std::strcspn(line, "\n")] = 0;
        const char* a = line + 2;
        std::string r;
        if (line[0] == 'd') {
            unsigned long long bits = std::strtoull(a, 0, 16);
            double d;
            std::memcpy(&d, &bits, 8);
            r = vtos(d) + "|" + toString(d);
        } else if (line[0] == 'i') {
            int v = int(std::strtoll(a, 0, 10));
            r = vtos(v) + "|" + toString(v) + "|" + toHumanReadableString(v);
        } else if (line[0] == 'l') {
            long long v = std::strtoll(a, 0, 10);
            r = vtos(v) + "|" + toString(v) + "|" + toHumanReadableString(v);
        } else if (line[0] == 'u') {
            unsigned long long v = std::strtoull(a, 0, 10);
            r = vtos(v) + "|" + toString(v) + "|" + toHumanReadableString(v);
        } else if (line[0] == 'U') {
            unsigned long v = std::strtoul(a, 0, 10);
            r = vtos(v) + "|" + toString(v);
        }
        std::printf("%s\n", r.c_str());
    }
    std::fflush(stdout);
    std::_Exit(0);
}
"""


def check_format(program, seed, count):
    """vtos of doubles ("%g", precision 6) and the integer texts against the model."""
    r = random.Random(seed)
    lines, exp = [], []

    def add_double(x):
        bits = struct.unpack('<Q', struct.pack('<d', x))[0]
        lines.append('d %x' % bits)
        g = M.gfmt(x).decode()
        exp.append(g + '|' + g)

    for x in [0.0, -0.0, float('inf'), float('-inf'), 0.1, 2.5, 1e-12, 1.5e8, 0.00001, 1e5, 1e6, 1234567.0,
              1234565.0, 1234575.0, 999999.5, 9999995.0, 0.5, 5e-324, 1.7976931348623157e308,
              2.2250738585072014e-308, 123456.5, 1e-4, 9.999995e-5, 100000.0, 999999.0, 1e15, 1e16, 1e17,
              2.0**53, 2.0**63, -1e-5, 3.14159265358979]:
        add_double(x)
    for _ in range(count):
        k = r.random()
        if k < 0.3:
            x = r.uniform(-1, 1) * 10 ** r.randint(-30, 30)
        elif k < 0.5:
            x = struct.unpack('<d', struct.pack('<Q', r.getrandbits(64)))[0]
        elif k < 0.7:
            x = float(r.randint(-10**7, 10**7)) / 10 ** r.randint(0, 8)
        else:
            x = (r.randint(0, 10**7) + 0.5) * 10 ** r.randint(-12, 12)  # ties at six digits
        if x == x:
            add_double(x)

    def add_int(kind, v):
        lines.append('%s %d' % (kind, v))
        t = str(v)
        exp.append(t + '|' + t + ('' if kind == 'U' else '|' + M.hrs(v, kind == 'u').decode()))

    limits = {'i': (-2**31, 2**31 - 1), 'l': (-2**63, 2**63 - 1), 'u': (0, 2**64 - 1), 'U': (0, 2**64 - 1)}
    values = [0, 7, -45, 10**6, 10**7, -10**7, 10**9, 2 * 10**7, -15 * 10**7, 123 * 10**10, 10**18, 10**19, 123,
              2**31 - 1, -2**31, 2**63 - 1, -2**63, 2**64 - 1, -10**18, 9 * 10**18, 10, -10]
    for _ in range(count // 4):
        values.append(r.choice([1, -1, r.randint(-999, 999), r.randint(-2**40, 2**40)]) * 10 ** r.randint(0, 19))
    for v in values:
        for kind, (lo, hi) in limits.items():
            if lo <= v <= hi:
                add_int(kind, v)
    p = subprocess.run([program], input=('\n'.join(lines) + '\n').encode(), stdout=subprocess.PIPE)
    got = p.stdout.decode('latin1').split('\n')[:-1]
    bad = [(line, e, g) for line, e, g in zip(lines, exp, got) if e != g]
    if len(got) != len(exp):
        bad.append(('line count', len(exp), len(got)))
    return len(exp), bad


def boundary_cases():
    """Number words that end where a block of standard input or of a named file ends."""
    words = [b'0', b'7', b'-7', b'12345678', b'-12345678', b'123456789', b'2147483647', b'-2147483648',
             b'2147483648', b'999999999999999999', b'-999999999999999999', b'9223372036854775807',
             b'-9223372036854775808', b'18446744073709551615', b'1.5', b'-0.25', b'007', b'-0']
    reads = [('I',), ('L',), ('U',), ('i', 1, 10, b'n'), ('R',), ('s', -1e30, 1e30, 0, 3, b'x'), ('aI', 1, 1),
             ('al', 1, -2**63, 2**63 - 1, b'a', 1)]
    out = []
    for block in (4096, 65536, 1000000):
        chosen = words if block < 100000 else [b'7', b'-12345678', b'123456789', b'-9223372036854775808',
                                               b'2147483648', b'1.5']
        for w in chosen:
            for tail in (b'', b'\n', b' '):
                for shift in (-1, 0, 1):
                    data = b'p' * (block + shift - 1 - len(w) - len(tail)) + b' ' + w + tail
                    for op in reads:
                        for strict in (False, True):
                            ops = [('tok',)] + ([('sp',)] if strict else []) + [op]
                            for role in ROLES_STRICT if strict else ROLES_NONSTRICT:
                                out.append((role, ops, data))
    return out


def build(compiler, flags, source, name):
    path = os.path.join(WORK, name)
    src = os.path.join(WORK, name + '.cpp')
    with open(src, 'w') as f:
        f.write(source)
    subprocess.run([compiler, '-std=c++17'] + flags.split() + ['-I', os.path.join(ROOT, 'dist'), '-o', path, src],
                   check=True)
    return path


def main():
    global PROBE, WORK
    ap = argparse.ArgumentParser()
    ap.add_argument('--seed', type=int, default=1)
    ap.add_argument('--count', type=int, default=1000, help='random scripts (each runs on every route)')
    ap.add_argument('--boundaries', action='store_true', help='words across block ends (slower)')
    ap.add_argument('--pads', action='store_true', help='random scripts after a word that ends near a block end')
    ap.add_argument('--jobs', type=int, default=8)
    ap.add_argument('--compiler', default='g++')
    ap.add_argument('--flags', default='-O2')
    ap.add_argument('--probe', help='a probe already built (skips the builds and the format check)')
    args = ap.parse_args()
    with tempfile.TemporaryDirectory() as work:
        WORK = work
        failed = False
        if args.probe:
            PROBE = os.path.abspath(args.probe)
        else:
            with open(os.path.join(HERE, 'probe.cpp')) as f:
                PROBE = build(args.compiler, args.flags, f.read(), 'probe')
            fmt_program = build(args.compiler, args.flags, FORMAT_PROBE, 'format')
            n, bad = check_format(fmt_program, args.seed, 20000)
            print('number texts: %d checked, %d differ' % (n, len(bad)))
            for b in bad[:20]:
                print('  ', b)
            failed |= bool(bad)
        pads = [None]
        if args.pads:
            pads = [b - 1 - d for b in (65536, 131072, 1000000) for d in range(24)]
        cs = cases(args.seed, args.count, pads)
        if args.boundaries:
            cs += boundary_cases()
        bad = run_cases(cs, args.jobs)
        print('reads: %d runs, %d differ' % (len(cs), len(bad)))
        report(bad, 20)
        failed |= bool(bad)
    sys.exit(1 if failed else 0)


if __name__ == '__main__':
    main()

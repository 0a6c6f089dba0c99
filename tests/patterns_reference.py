#!/usr/bin/env python3
"""Reference strings for the generation tests of tests/patterns_test.cpp.

The patterns are written out by hand as trees of the three shapes (an element with
what follows it, an alternation, a group), without any parser, and generated with the
draw order of the pattern language: count, one draw per character, then the choice of
what follows. Run: python3 tests/patterns_reference.py
"""

from random_reference import seeded

UNBOUNDED = 2**31 - 1


def signed(b):
    return b - 256 if b >= 128 else b


def cset(*items, negate=False):
    """Characters of a set: single characters and (first, last) ranges, sorted as signed."""
    out = []
    for it in items:
        if isinstance(it, tuple):
            out += list(range(ord(it[0]), ord(it[1]) + 1))
        else:
            out.append(ord(it))
    if negate:
        out = [b for b in range(255) if b not in out]
    return sorted(out, key=signed)


class Node:
    def __init__(self, chars=None, lo=0, hi=0, subs=()):
        self.chars, self.lo, self.hi, self.subs = chars or [], lo, hi, list(subs)


def seq(*elements, tail=None):
    """Elements (chars, lo, hi) in a chain, each one the only subpattern of the one before."""
    node = tail
    for chars, lo, hi in reversed(elements):
        node = Node(chars, lo, hi, [node] if node else [])
    return node


def lit(text):
    return [(cset(c), 1, 1) for c in text]


def group(inner):
    return Node(subs=[inner])


def alt(*pieces):
    return Node(subs=pieces)


class Unbounded(Exception):
    pass


def generate(node, g):
    out = []
    if node.hi == UNBOUNDED:
        raise Unbounded()
    if node.hi > 0:
        count = g.next(node.hi - node.lo + 1) + node.lo
        for _ in range(count):
            out.append(node.chars[g.next(len(node.chars))])
    if node.subs:
        out += generate(node.subs[g.next(len(node.subs))], g)
    return out


def cxx(bs):
    """A C++ string literal; a hex escape is closed before a following hex digit."""
    out, after_escape = "", False
    for b in bs:
        c = chr(b)
        if 32 <= b < 127 and c not in '"\\':
            out += ('""' if after_escape and c in "0123456789abcdefABCDEF" else "") + c
            after_escape = False
        else:
            out += "\\x%02x" % b
            after_escape = True
    return '"' + out + '"'


PATTERNS = [
    ("[a-c]{3}", seq((cset(("a", "c")), 3, 3))),
    ("a|bc|d", alt(seq(*lit("a")), seq(*lit("bc")), seq(*lit("d")))),
    ("x[a-z]{2,4}(y|zz)", seq(*lit("x"), (cset(("a", "z")), 2, 4), tail=group(alt(seq(*lit("y")), seq(*lit("zz")))))),
    ("[aab]{8}", seq((cset("a", "a", "b"), 8, 8))),
    ("[^a-y]{4}", seq((cset(("a", "y"), negate=True), 4, 4))),
    ("(a|[0-9]{-2,2})", group(alt(seq(*lit("a")), seq((cset(("0", "9")), -2, 2))))),
    ("q(ab|cd)", seq(*lit("q"), tail=group(alt(seq(*lit("ab")), seq(*lit("cd")))))),
    ("[a-c]{0}z", seq((cset(("a", "c")), 0, 0), *lit("z"))),
]


def main():
    for args in (["1"], ["2"], ["3"]):
        print("// seed %s" % args)
        for text, tree in PATTERNS:
            g = seeded(args)
            print('    {%s, %s, %s},' % (cxx(text.encode()), cxx(args[0].encode()), cxx(generate(tree, g))))

    # 'a|b*': the first alternative gives 'a', the second cannot be generated.
    tree = alt(seq(*lit("a")), seq((cset("b"), 0, UNBOUNDED)))
    for arg in ("1", "10", "bar"):
        try:
            print("// 'a|b*' seed %s: %s" % (arg, cxx(generate(tree, seeded([arg])))))
        except Unbounded:
            print("// 'a|b*' seed %s: fails" % arg)

    # Seeds under which 'x[a-z]{2,4}(y|zz)' generates a string that greedy matching rejects
    # (the letters take the 'y' or the first 'z').
    text, tree = PATTERNS[2]
    for n in range(1, 10):
        s = bytes(generate(tree, seeded([str(n)]))).decode()
        print("// %s seed %d: %s" % (text, n, s))


if __name__ == "__main__":
    main()

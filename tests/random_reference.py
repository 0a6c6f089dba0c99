#!/usr/bin/env python3
"""Reference values for tests/random_test.cpp, computed independently of the C++ code.

Prints the seeds after hashing a few command lines and long runs of next(n) and
nextBits(bits), as C++ table rows. Run: python3 tests/random_reference.py
"""

M = 0x5DEECE66D
A = 0xB
MASK = (1 << 48) - 1
U64 = (1 << 64) - 1
DEFAULT = 0x363296344BF00A53


class Gen:
    def __init__(self, seed=DEFAULT):
        self.seed = seed

    def set_seed(self, args):
        h = DEFAULT
        for arg in args:
            for b in arg:
                w = b if b < 0x80 else 0xFFFFFF00 + b
                h = (h * M + w + A) & U64
            h = (h + M // A) & U64
        self.seed = h & MASK

    def bits(self, n, version=-1):
        if n <= 48:
            self.seed = (self.seed * M + A) & MASK
            return self.seed >> (48 - n) if n >= 1 else 0
        left = self.bits(31) << 32
        right = self.bits(31 if version == 0 else 32)
        return left ^ right

    def next(self, n):
        if n & (n - 1) == 0:
            return (n * self.bits(31)) >> 31
        limit = (2**31 - 1) // n * n
        while True:
            r = self.bits(31)
            if r < limit:
                return r % n


def seeded(args):
    g = Gen()
    g.set_seed([a.encode("latin-1") for a in args])
    return g


def row(values, per_line=10):
    items = [str(v) for v in values]
    lines = [", ".join(items[i:i + per_line]) for i in range(0, len(items), per_line)]
    return ",\n    ".join(lines)


def main():
    print("// seeds")
    for args in [[], ["1"], [""], ["ab", "c"], ["a", "bc"], ["\x80"], ["\xff", "-n", "100"]]:
        print("{%s}: 0x%012X" % (", ".join(repr(a) for a in args), seeded(args).seed))

    print("// 'gen' '1': 40 values of next(1000)")
    g = seeded(["1"])
    print("    " + row([g.next(1000) for _ in range(40)]))

    print("// 'gen' '-n' '7': 30 values of next(n) for n = 1, 2, 3, ... 30")
    g = seeded(["-n", "7"])
    print("    " + row([g.next(n) for n in range(1, 31)]))

    print("// 'gen' '1': next(2147483647) x 10, then next(1073741824) x 10")
    g = seeded(["1"])
    print("    " + row([g.next(2147483647) for _ in range(10)], 5))
    print("    " + row([g.next(1 << 30) for _ in range(10)], 5))

    print("// 'gen' '1': next(1073741825) x 10, which rejects about half of the draws")
    g = seeded(["1"])
    values = [g.next((1 << 30) + 1) for _ in range(10)]
    steps = 0
    h = seeded(["1"])
    while h.seed != g.seed:
        h.bits(31)
        steps += 1
    print("    " + row(values, 5))
    print("    // %d steps taken" % steps)

    print("// default seed: nextBits(48), nextBits(1), nextBits(31), nextBits(32)")
    g = Gen()
    print("    " + row([g.bits(48), g.bits(1), g.bits(31), g.bits(32)], 4))

    for version in (-1, 0, 1):
        g = seeded(["1"])
        print("// 'gen' '1', version %d: nextBits(49), nextBits(63), then next(100)" % version)
        print("    %d, %d, %d" % (g.bits(49, version), g.bits(63, version), g.next(100)))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Reference values for tests/draws_test.cpp and tests/structures_test.cpp: the draws built
on the generator and the random trees and graphs, modelled independently of the C++ code
on top of the generator model of random_reference.py.

Where the C++ code takes a shortcut, the model takes the plain road: trees are decoded by
always removing the smallest leaf (a heap), the pairs outside a graph's tree are listed
in full. Run: python3 tests/draws_reference.py
"""

import heapq
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from random_reference import Gen, seeded, row  # noqa: E402

U64 = 1 << 64


class Draws:
    def __init__(self, gen):
        self.g = gen

    def word(self):
        high = self.g.bits(32)
        low = self.g.bits(32)
        return (high << 32) | low

    def below(self, w):
        """Uniform in [0, w), 1 <= w <= 2^64."""
        if w < 2**31:
            return self.g.next(w)
        surplus = U64 % w
        while True:
            r = self.word()
            if r >= surplus:
                return r % w

    def range(self, lo, hi):
        return lo + self.below(hi - lo + 1)

    def real(self, lo, hi):
        x = (self.word() >> 11) / 2.0**53
        width = hi - lo
        r = lo + x * width if math.isfinite(width) else lo - lo * x + hi * x
        if r >= hi:
            r = math.nextafter(hi, lo)
        return max(r, lo)

    def shuffle(self, a):
        for i in range(len(a) - 1, 0, -1):
            j = self.below(i + 1)
            a[i], a[j] = a[j], a[i]
        return a

    def permutation(self, n, first=1):
        return self.shuffle(list(range(first, first + n)))

    def floyd(self, k, size):
        chosen, taken = [], set()
        for j in range(size - k, size):
            t = self.below(j + 1)
            if t in taken:
                t = j
            taken.add(t)
            chosen.append(t)
        return chosen

    def sample(self, k, lo, hi):
        return [lo + x for x in self.shuffle(self.floyd(k, hi - lo + 1))]

    def weighted(self, weights):
        if all(isinstance(w, int) for w in weights):
            r = self.below(sum(weights))
        else:
            total = 0.0
            for w in weights:
                total += w
            r = self.real(0.0, total)
        running = 0
        for i, w in enumerate(weights):
            running += w
            if r < running:
                return i

    def composition(self, n, k, least):
        if k == 1 or n == k * least:
            return [n - (k - 1) * least] + [least] * (k - 1)
        places = n - k * least + k - 1
        cuts = sorted(self.floyd(k - 1, places))
        bounds = [-1] + cuts + [places]
        return [bounds[i + 1] - bounds[i] - 1 + least for i in range(k)]

    # ---- structures ----
    def tree(self, n):
        if n == 1:
            return []
        code = [self.g.next(n) for _ in range(n - 2)]
        degree = [1] * n
        for x in code:
            degree[x] += 1
        leaves = [v for v in range(n) if degree[v] == 1]
        heapq.heapify(leaves)
        edges = []
        for x in code:
            leaf = heapq.heappop(leaves)
            edges.append((leaf + 1, x + 1))
            degree[x] -= 1
            if degree[x] == 1:
                heapq.heappush(leaves, x)
        a, b = sorted(leaves)
        edges.append((a + 1, b + 1))
        return edges

    def caterpillar(self, n, spine):
        edges = [(i, i + 1) for i in range(1, spine)]
        return edges + [(1 + self.g.next(spine), i) for i in range(spine + 1, n + 1)]

    def graph(self, n, m, connected=False):
        pairs = [(u, v) for v in range(2, n + 1) for u in range(1, v)]
        edges = self.tree(n) if connected else []
        present = {tuple(sorted(e)) for e in edges}
        rest = [p for p in pairs if p not in present]
        if m > len(edges):
            edges += [rest[x] for x in self.sample(m - len(edges), 0, len(rest) - 1)]
        return edges

    def shuffled(self, n, edges):
        label = self.permutation(n)
        result = self.shuffle([(label[u - 1], label[v - 1]) for u, v in edges])
        return [(v, u) if self.g.next(2) == 1 else (u, v) for u, v in result]


def draws(args):
    return Draws(seeded(args))


def pairs(edges):
    return ", ".join("{%d, %d}" % e for e in edges)


def main():
    print("// 'gen' '1': five 64-bit words")
    d = draws(["1"])
    print("    " + row(["%dULL" % d.word() for _ in range(5)], 3))

    print("// 'gen' '1': next(lo, hi) rows, each from a fresh seed")
    for lo, hi in [(1, 6), (-1000000000, 1000000000), (-2**31, 2**31 - 1), (0, 2**32 + 4),
                   (-2**63, 2**63 - 1), (0, U64 - 1), (10**18, 10**18 + 2**33)]:
        d = draws(["1"])
        print("    {%d, %d}: %s" % (lo, hi, row([d.range(lo, hi) for _ in range(4)])))

    print("// 'gen' '1': next(n) for n = 3 * 2^62 (one 64-bit draw each, rejection included)")
    d = draws(["1"])
    print("    " + row([d.below(3 << 62) for _ in range(4)]))

    print("// 'gen' '1': next(0.0, 1.0) x 3, next(-5.0, 5.0), next(-1e308, 1e308)")
    d = draws(["1"])
    print("    " + ", ".join(repr(d.real(0.0, 1.0)) for _ in range(3)))
    print("    " + repr(d.real(-5.0, 5.0)) + ", " + repr(d.real(-1e308, 1e308)))

    print("// 'gen' 'shuffle': shuffle of 1..10, permutation(6, 0)")
    d = draws(["shuffle"])
    print("    " + row(d.shuffle(list(range(1, 11)))))
    print("    " + row(d.permutation(6, 0)))

    print("// 'gen' 'sample': sample(5, 1, 10), sample(3, 1, 3), sample(4, -10^18, 10^18), "
          "sample(3, -2^63, 2^63-1)")
    d = draws(["sample"])
    print("    " + row(d.sample(5, 1, 10)))
    print("    " + row(d.sample(3, 1, 3)))
    print("    " + row(d.sample(4, -10**18, 10**18)))
    print("    " + row(d.sample(3, -2**63, 2**63 - 1)))

    print("// 'gen' 'weights': weightedIndex({1, 0, 3, 6}) x 10, then ({0.5, 0, 2.5}) x 10")
    d = draws(["weights"])
    print("    " + row([d.weighted([1, 0, 3, 6]) for _ in range(10)]))
    print("    " + row([d.weighted([0.5, 0.0, 2.5]) for _ in range(10)]))

    print("// 'gen' 'parts': composition(20, 5, 1), composition(10, 4, 0), composition(-3, 3, -2)")
    d = draws(["parts"])
    print("    " + row(d.composition(20, 5, 1)))
    print("    " + row(d.composition(10, 4, 0)))
    print("    " + row(d.composition(-3, 3, -2)))

    print("// 'gen' 'tree': Tree::random(8), then Tree::random(2)")
    d = draws(["tree"])
    print("    " + pairs(d.tree(8)))
    print("    " + pairs(d.tree(2)))

    print("// 'gen' 'caterpillar': caterpillar(8, 3)")
    print("    " + pairs(draws(["caterpillar"]).caterpillar(8, 3)))

    print("// 'gen' 'shuffled': Tree::path(5).shuffled()")
    print("    " + pairs(draws(["shuffled"]).shuffled(5, [(i, i + 1) for i in range(1, 5)])))

    print("// 'gen' 'graph': Graph::random(6, 7), then Graph::random(6, 8, true)")
    d = draws(["graph"])
    print("    " + pairs(d.graph(6, 7)))
    print("    " + pairs(d.graph(6, 8, True)))

    print("// 'gen' 'dense': Graph::random(5, 10, true), the complete graph")
    print("    " + pairs(draws(["dense"]).graph(5, 10, True)))

    print("// examples/generator/graph.cpp -n 5 -m 6 -maxw 9: the whole output")
    d = draws(["-n", "5", "-m", "6", "-maxw", "9"])
    edges = d.shuffled(5, d.graph(5, 6, True))
    print("    " + repr("5 6\n" + "".join("%d %d %d\n" % (u, v, d.range(1, 9)) for u, v in edges)))


if __name__ == "__main__":
    main()

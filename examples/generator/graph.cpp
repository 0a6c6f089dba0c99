// A generator for a shortest-path problem: a connected road network of n towns and m
// two-way roads, no road from a town to itself and at most one road between two towns,
// each road with a length in [1, maxw]. The question is the distance from town 1 to
// town n.
//
//   gen -n 100000 -m 200000 -maxw 1000000000
//
// Build: g++ -std=c++17 -O2 -I. examples/generator/graph.cpp zelkor/*.cpp -o gen
//    or, beside the one-file header: g++ -std=c++17 -O2 graph.cpp -o gen
#include <cstdio>
#include <utility>

#include "zelkor.h"

int main(int argc, char* argv[]) {
    registerGen(argc, argv, 1);
    int n = opt<int>("n");
    long long m = opt<long long>("m");
    long long maxWeight = opt<long long>("maxw", 1000000000LL);

    // A uniform spanning tree and further roads uniform among the other pairs, then
    // random labels and order, so that towns 1 and n and the first roads are nothing
    // special. Every draw comes from rnd: the same command line gives the same test.
    zelkor::Graph g = zelkor::Graph::random(n, m, true).shuffled();
    std::printf("%d %lld\n", n, m);
    for (const std::pair<int, int>& e : g.edges())
        std::printf("%d %d %lld\n", e.first, e.second, rnd.next(1LL, maxWeight));
}

// Random trees and graphs: pinned edges (from tests/draws_reference.py, an independent
// model), shapes, distributions, printing and failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "draw_helpers.h"
#include "zelkor/zelkor.h"

namespace {

using zelkor::EdgeList;
using zelkor::Graph;
using zelkor::Tree;

// Each test seeds the global generator, which the structures draw from.
void seedRnd(const std::vector<std::string>& args) {
    // Replaces the generator, so the draws that follow depend on args alone. Within a test each
    // structure continues from the state the one before it left, so adding or moving a drawing
    // call changes the later pinned results.
    rnd = zt::seeded(args);
}

// Whether the edges join all of 1 .. n without a loop or a repeated pair.
bool simple(int n, const EdgeList& edges) {
    // Pairs are stored with the smaller vertex first, so {2, 5} and {5, 2} count as a repetition.
    std::set<std::pair<int, int>> seen;
    for (auto e : edges) {
        if (e.first < 1 || e.second < 1 || e.first > n || e.second > n || e.first == e.second)
            return false;
        // std::minmax returns references into e; they are copied into the set's pair of ints while
        // e is still alive.
        if (!seen.insert(std::minmax(e.first, e.second)).second)
            return false;
    }
    return true;
}

// Counts components with a union-find: n single vertices at first, one fewer for each edge that
// joins two different parts. One vertex without edges is connected. The vertices index root
// unchecked, so they must lie in 1 .. n.
bool connected(int n, const EdgeList& edges) {
    std::vector<int> root(static_cast<std::size_t>(n + 1));
    std::iota(root.begin(), root.end(), 0);
    // A std::function, since the lambda has to call itself by name. Each lookup points the visited
    // vertices straight at their root, which keeps later lookups short.
    std::function<int(int)> find = [&](int v) {
        return root[static_cast<std::size_t>(v)] == v ? v : root[static_cast<std::size_t>(v)] = find(root[static_cast<std::size_t>(v)]);
    };
    int parts = n;
    for (auto e : edges)
        if (find(e.first) != find(e.second)) {
            // Root is linked to root, not vertex to vertex; otherwise the rest of the first part
            // would be left behind.
            root[static_cast<std::size_t>(find(e.first))] = find(e.second);
            parts--;
        }
    return parts == 1;
}

// Drops the order of the edges and of their ends, so that equal graphs share one map key: {2, 1},
// {3, 2} and {2, 3}, {1, 2} both become {(1, 2), (2, 3)}.
std::set<std::pair<int, int>> canonical(const EdgeList& edges) {
    std::set<std::pair<int, int>> s;
    for (auto e : edges)
        s.insert(std::minmax(e.first, e.second));
    return s;
}

TEST(Structures, RandomPinned) {
    seedRnd({"tree"});
    EXPECT_EQ(Tree::random(8).edges(), (EdgeList{{1, 7}, {3, 7}, {6, 8}, {7, 2}, {2, 5}, {5, 4}, {4, 8}}));
    EXPECT_EQ(Tree::random(2).edges(), (EdgeList{{1, 2}}));
    seedRnd({"caterpillar"});
    // The first two edges are the spine 1-2-3; vertices 4 to 8 then hang on it one by one.
    EXPECT_EQ(Tree::caterpillar(8, 3).edges(), (EdgeList{{1, 2}, {2, 3}, {3, 4}, {1, 5}, {3, 6}, {2, 7}, {3, 8}}));
    seedRnd({"shuffled"});
    // Still a path under the new labels: 5-4-2-1-3.
    EXPECT_EQ(Tree::path(5).shuffled().edges(), (EdgeList{{2, 4}, {4, 5}, {1, 3}, {1, 2}}));
    seedRnd({"graph"});
    EXPECT_EQ(Graph::random(6, 7).edges(), (EdgeList{{1, 3}, {2, 6}, {2, 4}, {3, 4}, {5, 6}, {1, 4}, {2, 3}}));
    // In both connected results pinned here the first n - 1 edges already form a spanning tree;
    // the remaining ones fill up to m.
    EXPECT_EQ(Graph::random(6, 8, true).edges(),
              (EdgeList{{1, 4}, {5, 4}, {4, 2}, {2, 3}, {3, 6}, {3, 5}, {1, 3}, {1, 2}}));
    seedRnd({"dense"});
    // 10 edges are all the pairs on 5 vertices, so only their order and direction can vary with
    // the seed.
    EXPECT_EQ(Graph::random(5, 10, true).edges(),
              (EdgeList{{1, 3}, {2, 3}, {3, 4}, {4, 5}, {1, 4}, {2, 4}, {3, 5}, {1, 5}, {2, 5}, {1, 2}}));
}

TEST(Structures, FixedShapes) {
    struct Case {
        const char* what;
        Tree tree;
        EdgeList edges;
    };
    // Built without seeding: each of these shapes has just one possible result, including the
    // caterpillar with no legs and the random tree on one vertex.
    const Case cases[] = {
        {"path", Tree::path(4), {{1, 2}, {2, 3}, {3, 4}}},
        {"star", Tree::star(4), {{1, 2}, {1, 3}, {1, 4}}},
        {"binary", Tree::binary(6), {{1, 2}, {1, 3}, {2, 4}, {2, 5}, {3, 6}}},
        {"caterpillar, all spine", Tree::caterpillar(3, 3), {{1, 2}, {2, 3}}},
        {"one vertex", Tree::random(1), {}},
        {"one-vertex path", Tree::path(1), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.tree.edges(), c.edges);
    }
    // A caterpillar's legs hang on the spine only.
    seedRnd({"legs"});
    Tree t = Tree::caterpillar(50, 5);
    // The spine of 5 vertices takes edges 0 to 3, so the legs start at index 4, with their spine
    // end first.
    for (std::size_t i = 4; i < t.edges().size(); i++)
        EXPECT_LE(t.edges()[i].first, 5);
}

TEST(Structures, EveryResultIsATreeOrASimpleGraph) {
    seedRnd({"props"});
    // The small sizes reach the edge cases: n = 1 has no edges at all, and the spine (n + 1) / 2
    // is still 1 for n = 1 and n = 2.
    for (int n : {1, 2, 3, 10, 200}) {
        SCOPED_TRACE(n);
        for (const Tree& t : {Tree::random(n), Tree::random(n).shuffled(), Tree::binary(n).shuffled(),
                              Tree::caterpillar(n, (n + 1) / 2).shuffled()}) {
            EXPECT_EQ(t.edges().size(), static_cast<std::size_t>(n - 1));
            EXPECT_TRUE(simple(n, t.edges()));
            EXPECT_TRUE(connected(n, t.edges()));
        }
        // The 1LL makes the product long long, the type in which m is passed. For n = 1 there are
        // no pairs, and m is 0 in all three rounds.
        long long pairs = 1LL * n * (n - 1) / 2;
        for (long long m : {0LL, pairs / 2, pairs}) {
            Graph g = Graph::random(n, m);
            EXPECT_EQ(g.edges().size(), static_cast<std::size_t>(m));
            EXPECT_TRUE(simple(n, g.edges()));
            EXPECT_TRUE(simple(n, g.shuffled().edges()));
            // Fewer than n - 1 edges cannot connect n vertices, and such a request fails. For n =
            // 3 the round with m = 3 / 2 = 1 is therefore skipped.
            if (m >= n - 1) {
                Graph c = Graph::random(n, m, true);
                EXPECT_EQ(c.edges().size(), static_cast<std::size_t>(m));
                EXPECT_TRUE(simple(n, c.edges()));
                EXPECT_TRUE(connected(n, c.edges()));
            }
        }
    }
    // Far beyond memory for all pairs: the edges are sampled, not listed.
    Graph sparse = Graph::random(2000000000, 5);
    // Connectivity is not checked here, as connected() would allocate an entry for each of the two
    // billion vertices.
    EXPECT_TRUE(simple(2000000000, sparse.edges()));
}

TEST(Structures, ShuffledRelabelsTheSameGraph) {
    seedRnd({"relabel"});
    Graph g = Graph::random(30, 60, true);
    Graph s = g.shuffled();
    // The same degree multiset, the same edge count; the labels are a permutation.
    auto degrees = [](const Graph& x) {
        // Slot 0 belongs to no vertex and stays 0 in both graphs. Sorting removes the labels,
        // which leaves degrees that a relabelling cannot change.
        std::vector<int> d(static_cast<std::size_t>(x.vertices() + 1));
        for (auto e : x.edges()) {
            d[static_cast<std::size_t>(e.first)]++;
            d[static_cast<std::size_t>(e.second)]++;
        }
        std::sort(d.begin(), d.end());
        return d;
    };
    EXPECT_EQ(degrees(g), degrees(s));
    EXPECT_TRUE(connected(30, s.edges()));
    // Guards against a shuffle that returns its input, which would pass the checks above.
    EXPECT_NE(g.edges(), s.edges());
}

TEST(Structures, Printing) {
    Tree t = Tree::path(3);
    // The full form starts with a line of vertex and edge counts; edgesString leaves that line
    // out.
    EXPECT_EQ(t.toString(), "3 2\n1 2\n2 3\n");
    EXPECT_EQ(t.edgesString(), "1 2\n2 3\n");
    Graph g(4, EdgeList{{1, 4}, {2, 3}});
    std::ostringstream out;
    // Each structure ends its own last line, so two can be streamed back to back; a single vertex
    // prints just "1 0".
    out << g << Tree::path(1);
    EXPECT_EQ(out.str(), "4 2\n1 4\n2 3\n1 0\n");
    EXPECT_EQ(Graph(Tree::star(3)).toString(), "3 2\n1 2\n1 3\n");
}

TEST(StructureDistributions, TreesOnFourVertices) {
    // Cayley: 4^2 = 16 labelled trees, each equally likely; shuffling keeps them so.
    seedRnd({"chi"});
    // Both maps count how often each distinct tree came up, keyed by its canonical edge set.
    std::map<std::set<std::pair<int, int>>, long long> plain, shuffled;
    for (int i = 0; i < 32000; i++) {
        plain[canonical(Tree::random(4).edges())]++;
        shuffled[canonical(Tree::path(4).shuffled().edges())]++;
    }
    // 32000 / 16 = 2000 draws are expected for each tree.
    zt::expectChiSquare(plain, 16);
    // Paths are 12 of the 16 trees: a shuffled path is uniform over them.
    zt::expectChiSquare(shuffled, 12);
}

TEST(StructureDistributions, GraphsWithThreeEdgesOnFour) {
    seedRnd({"chi"});
    std::map<std::set<std::pair<int, int>>, long long> graphs;
    // Connectedness is not asked for, so a triangle beside a lone vertex counts among the 20 too;
    // each graph is expected 40000 / 20 = 2000 times.
    for (int i = 0; i < 40000; i++)
        graphs[canonical(Graph::random(4, 3).edges())]++;
    zt::expectChiSquare(graphs, 20);  // C(6, 3)
}

TEST(StructureFailures, Messages) {
    struct Case {
        std::function<void()> call;
        const char* message;
    };
    // The calls are stored as functions so that none of them runs while the table is built.
    // Several sit right at a limit: 4 vertices have 6 pairs, so m = 7 is the first to be refused,
    // and 5 vertices need 4 edges, so m = 3 is one too few.
    const std::vector<Case> cases = {
        {[] { Tree::random(0); }, "zelkor::Tree::random(n): n must be at least 1, but n = 0"},
        {[] { Tree::path(-1); }, "zelkor::Tree::path(n): n must be at least 1, but n = -1"},
        {[] { Tree::star(0); }, "zelkor::Tree::star(n): n must be at least 1, but n = 0"},
        {[] { Tree::binary(0); }, "zelkor::Tree::binary(n): n must be at least 1, but n = 0"},
        {[] { Tree::caterpillar(5, 0); },
         "zelkor::Tree::caterpillar(n, spine): spine must be in [1, n], but n = 5 and spine = 0"},
        {[] { Tree::caterpillar(5, 6); },
         "zelkor::Tree::caterpillar(n, spine): spine must be in [1, n], but n = 5 and spine = 6"},
        {[] { Graph::random(0, 0); }, "zelkor::Graph::random(n, m, connected): n must be at least 1, but n = 0"},
        {[] { Graph::random(4, -1); }, "zelkor::Graph::random(n, m, connected): m must not be negative, but m = -1"},
        {[] { Graph::random(4, 7); }, "zelkor::Graph::random(n, m, connected): m = 7 is more than n(n-1)/2 = 6"},
        {[] { Graph::random(5, 3, true); },
         "zelkor::Graph::random(n, m, connected): a connected graph on n = 5 vertices needs m >= 4, but m = 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_DRAW_FAILS(c.call(), c.message);
    }
}

// The address sanitizer reports an allocation this large as a fault of its own.
#if defined(__SANITIZE_ADDRESS__)
#define ZELKOR_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The check is nested because a preprocessor without __has_feature could not parse the call, even
// behind a defined() on the same line.
#define ZELKOR_TEST_ASAN 1
#endif
#endif

TEST(StructureFailures, RequestsBeyondMemory) {
#ifdef ZELKOR_TEST_ASAN
    // GTEST_SKIP returns from the test, so the huge requests below are not made.
    GTEST_SKIP() << "under the address sanitizer";
#endif
    // The arguments are valid in themselves: 2000000000 vertices have about 2 * 10^18 pairs, more
    // than the 10^18 edges asked for. The range checks therefore pass and the memory failure is
    // what gets reported.
    EXPECT_DRAW_FAILS(Graph::random(2000000000, 1000000000000000000LL),
                      "zelkor::Graph::random(n, m, connected): the request needs more memory than there is");
    EXPECT_DRAW_FAILS(rnd.sample(1000000000000000000LL, 0, 2000000000000000000LL),
                      "random_t::sample(k, lo, hi): the request needs more memory than there is");
}

}  // namespace

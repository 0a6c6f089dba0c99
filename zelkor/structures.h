// Random trees and graphs for generators, drawn from rnd.
#ifndef ZELKOR_STRUCTURES_H
#define ZELKOR_STRUCTURES_H

#include <cstdio>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// In a namespace of its own, so that a program's own Tree or Graph does not clash.
namespace zelkor {

typedef std::vector<std::pair<int, int>> EdgeList;

// A tree on the vertices 1 .. n. The named shapes come with fixed labels and edge
// order (shuffled() draws them); random() is uniform over the n^(n-2) labelled trees.
class Tree {
public:
    // Uniform: a Prufer sequence of n - 2 draws of rnd.next(n), decoded; each edge is
    // written (leaf, its neighbour) in the order the leaves are removed.
    static Tree random(int n);
    // 1-2, 2-3, ..., (n-1)-n.
    static Tree path(int n);
    // 1-2, 1-3, ..., 1-n.
    static Tree star(int n);
    // The path 1 .. spine, then each of spine + 1 .. n in turn joined to a spine vertex
    // drawn with rnd.next(spine) (vertex 1 + the draw). 1 <= spine <= n.
    static Tree caterpillar(int n, int spine);
    // Heap order: the parent of i is i / 2; edges (i / 2, i) for i = 2 .. n.
    static Tree binary(int n);

    int vertices() const { return n_; }
    // 1-based (u, v) pairs, n - 1 of them.
    const EdgeList& edges() const { return edges_; }
    // The same tree with labels, edge order and the two ends of each edge drawn at random
    // (the draw order is that of zelkor::Graph::shuffled).
    Tree shuffled() const;

    // "n m" (m = n - 1) and one "u v" line per edge, each line ending with "\n".
    std::string toString() const;
    // Only the "u v" lines: for problems that give n alone, or parents, on the first line.
    std::string edgesString() const;
    void print(std::FILE* out = stdout) const;

private:
    Tree(int n, EdgeList edges) : n_(n), edges_(std::move(edges)) {}
    int n_;
    EdgeList edges_;
};

// A simple undirected graph on the vertices 1 .. n: no loops, no multiple edges.
class Graph {
public:
    // Without `connected`: uniform over all graphs with m edges (m distinct edges of the
    // n(n-1)/2 chosen as rnd.sample does, in the sample's random order, each written
    // (u, v) with u < v). With it: first Tree::random(n)'s edges, then m - n + 1 further
    // edges chosen in the same way among the edges not in the tree. Ends the run for
    // n < 1, m < 0, m > n(n-1)/2, or a connected graph with m < n - 1.
    static Graph random(int n, long long m, bool connected = false);

    int vertices() const { return n_; }
    const EdgeList& edges() const { return edges_; }
    // Draw order: a label for every vertex (rnd.permutation(n)), then the edge order
    // (rnd.shuffle), then for each edge in its new order one rnd.next(2), 1 swapping its ends.
    Graph shuffled() const;

    // "n m" and one "u v" line per edge, each line ending with "\n".
    std::string toString() const;
    std::string edgesString() const;
    void print(std::FILE* out = stdout) const;

    // Any edge list on 1 .. n, e.g. a tree with extra edges a setter adds.
    Graph(int n, EdgeList edges) : n_(n), edges_(std::move(edges)) {}
    explicit Graph(const Tree& tree) : n_(tree.vertices()), edges_(tree.edges()) {}

private:
    int n_;
    EdgeList edges_;
};

std::ostream& operator<<(std::ostream& out, const Tree& tree);
std::ostream& operator<<(std::ostream& out, const Graph& graph);

}  // namespace zelkor

#endif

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

// Tree and Graph are the one instance of a class template whose parameter is never
// used: a template's members are compiled only into the programs that call them, so the
// programs that draw no tree or graph (nearly all) do not compile these, nor what they
// need of the standard library.
template <class Unused = void>
class BasicTree;
template <class Unused = void>
class BasicGraph;
typedef BasicTree<> Tree;
typedef BasicGraph<> Graph;

// A tree on the vertices 1 .. n. The named shapes come with fixed labels and edge
// order (shuffled() draws them); random() is uniform over the n^(n-2) labelled trees.
template <class Unused>
class BasicTree {
public:
    // Uniform: a Prufer sequence of n - 2 draws of rnd.next(n), decoded; each edge is
    // written (leaf, its neighbour) in the order the leaves are removed.
    static BasicTree random(int n);
    // 1-2, 2-3, ..., (n-1)-n.
    static BasicTree path(int n);
    // 1-2, 1-3, ..., 1-n.
    static BasicTree star(int n);
    // The path 1 .. spine, then each of spine + 1 .. n in turn joined to a spine vertex
    // drawn with rnd.next(spine) (vertex 1 + the draw). 1 <= spine <= n.
    static BasicTree caterpillar(int n, int spine);
    // Heap order: the parent of i is i / 2; edges (i / 2, i) for i = 2 .. n.
    static BasicTree binary(int n);

    int vertices() const { return n_; }
    // 1-based (u, v) pairs, n - 1 of them.
    const EdgeList& edges() const { return edges_; }
    // The same tree with labels, edge order and the two ends of each edge drawn at random
    // (the draw order is that of zelkor::Graph::shuffled).
    BasicTree shuffled() const;

    // "n m" (m = n - 1) and one "u v" line per edge, each line ending with "\n".
    std::string toString() const;
    // Only the "u v" lines: for problems that give n alone, or parents, on the first line.
    std::string edgesString() const;
    void print(std::FILE* out = stdout) const;

private:
    BasicTree(int n, EdgeList edges) : n_(n), edges_(std::move(edges)) {}
    int n_;
    EdgeList edges_;
};

// A simple undirected graph on the vertices 1 .. n: no loops, no multiple edges.
template <class Unused>
class BasicGraph {
public:
    // Without `connected`: uniform over all graphs with m edges (m distinct edges of the
    // n(n-1)/2 chosen as rnd.sample does, in the sample's random order, each written
    // (u, v) with u < v). With it: first Tree::random(n)'s edges, then m - n + 1 further
    // edges chosen in the same way among the edges not in the tree. Ends the run for
    // n < 1, m < 0, m > n(n-1)/2, or a connected graph with m < n - 1.
    static BasicGraph random(int n, long long m, bool connected = false);

    int vertices() const { return n_; }
    const EdgeList& edges() const { return edges_; }
    // Draw order: a label for every vertex (rnd.permutation(n)), then the edge order
    // (rnd.shuffle), then for each edge in its new order one rnd.next(2), 1 swapping its ends.
    BasicGraph shuffled() const;

    // "n m" and one "u v" line per edge, each line ending with "\n".
    std::string toString() const;
    std::string edgesString() const;
    void print(std::FILE* out = stdout) const;

    // Any edge list on 1 .. n, e.g. a tree with extra edges a setter adds.
    BasicGraph(int n, EdgeList edges) : n_(n), edges_(std::move(edges)) {}
    explicit BasicGraph(const BasicTree<Unused>& tree) : n_(tree.vertices()), edges_(tree.edges()) {}

private:
    int n_;
    EdgeList edges_;
};

template <class Unused>
std::ostream& operator<<(std::ostream& out, const BasicTree<Unused>& tree);
template <class Unused>
std::ostream& operator<<(std::ostream& out, const BasicGraph<Unused>& graph);

}  // namespace zelkor

#endif

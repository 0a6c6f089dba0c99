/*
 * Builds trees and graphs as lists of edges with vertices numbered from 1, and turns them into
 * text. Each generator checks its arguments, fills an edge list and passes it to the constructor;
 * a connected random graph starts from a random tree and adds pairs picked by their index. Trees
 * and graphs share the helpers for shuffling and output. Random choices come from the shared rnd,
 * so changing the number or order of draws changes what the same generator state produces.
 */
#include "zelkor/structures.h"

#include <algorithm>
#include <cmath>

#include "zelkor/numbers.h"
#include "zelkor/random.h"
#include "zelkor/verdicts.h"

namespace zelkor {

namespace zelkor_detail_structures {

// Runs before n is used for sizes: the random tree allocates n - 2 elements, which would wrap to a
// huge count for n = 0. The caller passes its own signature so that the message names the public
// call.
template <class Unused>
ZELKOR_INLINE void checkVertexCount(const char* call, int n) {
    if (n < 1)
        __zelkor_fail(std::string(call) + ": n must be at least 1, but n = " + vtos(n));
}

// The edge of index e among the n(n-1)/2, ordered by larger end, then smaller end
// (0-based: v(v-1)/2 + u for u < v), as 1-based (u, v).
template <class Unused>
ZELKOR_INLINE std::pair<int, int> edgeOfIndex(unsigned long long e) {
    // The larger root of v(v-1)/2 = e, rounded down. For e = 4 it is (1 + sqrt(33)) / 2 = 3.37, so
    // v = 3, u = 4 - 3 = 1, and the edge returned is (2, 4).
    unsigned long long v = static_cast<unsigned long long>((1 + std::sqrt(1 + 8.0 * static_cast<double>(e))) / 2);
    // The root in doubles may be one off for large indices: settle it in integers.
    while (v * (v - 1) / 2 > e)
        v--;
    // Afterwards v(v-1)/2 <= e < v(v+1)/2, which keeps u in [0, v-1], so the two ends always
    // differ.
    while ((v + 1) * v / 2 <= e)
        v++;
    unsigned long long u = e - v * (v - 1) / 2;
    return std::make_pair(static_cast<int>(u) + 1, static_cast<int>(v) + 1);
}

// The inverse of edgeOfIndex, accepting the ends in either order: (4, 2) gives u = 1, v = 3 and
// index 3 + 1 = 4. The ends must differ, since equal ones would yield the index of some other
// pair.
template <class Unused>
ZELKOR_INLINE unsigned long long indexOfEdge(int a, int b) {
    unsigned long long u = static_cast<unsigned long long>(std::min(a, b) - 1);
    unsigned long long v = static_cast<unsigned long long>(std::max(a, b) - 1);
    return v * (v - 1) / 2 + u;
}

template <class Unused>
ZELKOR_INLINE std::string edgeLines(const EdgeList& edges) {
    std::string text;
    for (const std::pair<int, int>& e : edges) {
        text += vtos(e.first);
        text += ' ';
        text += vtos(e.second);
        text += '\n';
    }
    return text;
}

// The header line holds the vertex count and the edge count. A single vertex without edges gives
// just "1 0" and a newline.
template <class Unused>
ZELKOR_INLINE std::string withHeader(int n, const EdgeList& edges) {
    return vtos(n) + " " + vtos(edges.size()) + "\n" + edgeLines<Unused>(edges);
}

template <class Unused>
ZELKOR_INLINE void write(std::FILE* out, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), out);
}

// Renames the vertices by a random permutation, then shuffles the order of the edges, then the
// order of the ends within each edge. The shape stays the same, because each vertex gets one new
// name used in all its edges. The list passed in is left alone.
template <class Unused>
ZELKOR_INLINE EdgeList shuffledEdges(int n, const EdgeList& edges) {
    std::vector<int> label = rnd.permutation(n);
    EdgeList result;
    result.reserve(edges.size());
    for (const std::pair<int, int>& e : edges)
        result.emplace_back(label[static_cast<std::size_t>(e.first - 1)], label[static_cast<std::size_t>(e.second - 1)]);
    rnd.shuffle(result.begin(), result.end());
    // One draw per edge decides its direction; without it, the order of ends left by a generator,
    // such as parent before child, would still show.
    for (std::pair<int, int>& e : result)
        if (rnd.next(2) == 1)
            std::swap(e.first, e.second);
    return result;
}

}  // namespace

// Draws a random Prüfer code of n - 2 vertices and decodes it. Each code stands for exactly one
// labelled tree, so uniform draws make all labelled trees on n vertices equally likely.
template <class Unused>
ZELKOR_INLINE BasicTree<Unused> BasicTree<Unused>::random(int n) {
    return random_t::__zelkor_guardMemory("zelkor::Tree::random(n)", [&] {
        zelkor_detail_structures::checkVertexCount<Unused>("zelkor::Tree::random(n)", n);
        // One vertex has no code, and n - 2 would be negative. For n = 2 the code is empty and the
        // edge added after the loop is the whole tree.
        if (n == 1)
            return BasicTree(1, EdgeList());
        std::vector<int> code(static_cast<std::size_t>(n - 2));
        for (int& x : code)
            x = rnd.next(n);
        // Linear-time decoding: each step joins the smallest leaf to the next code value.
        std::vector<int> degree(static_cast<std::size_t>(n), 1);
        // A vertex occurs in the code one time fewer than its degree, hence the start at 1.
        for (int x : code)
            degree[static_cast<std::size_t>(x)]++;
        int pointer = 0;
        // Cannot run off the end: n - 2 code values leave at least two vertices with degree 1.
        while (degree[static_cast<std::size_t>(pointer)] != 1)
            pointer++;
        int leaf = pointer;
        EdgeList edges;
        edges.reserve(static_cast<std::size_t>(n - 1));
        for (int x : code) {
            edges.emplace_back(leaf + 1, x + 1);
            // A vertex that becomes a leaf behind pointer is smaller than any other leaf left, so
            // it goes next; one ahead is found when the scan gets there. For n = 4 and code {1,
            // 1}, the edges are (1, 2), then (3, 2) with pointer at 2, then vertex 1 becomes a
            // leaf behind it and the last edge is (2, 4).
            if (--degree[static_cast<std::size_t>(x)] == 1 && x < pointer) {
                leaf = x;
            } else {
                pointer++;
                while (degree[static_cast<std::size_t>(pointer)] != 1)
                    pointer++;
                leaf = pointer;
            }
        }
        // Two leaves remain at every step and the smaller is removed, so vertex n is never taken
        // and is the last one's partner.
        edges.emplace_back(leaf + 1, n);
        return BasicTree(n, std::move(edges));
    });
}

template <class Unused>
ZELKOR_INLINE BasicTree<Unused> BasicTree<Unused>::path(int n) {
    return random_t::__zelkor_guardMemory("zelkor::Tree::path(n)", [&] {
        zelkor_detail_structures::checkVertexCount<Unused>("zelkor::Tree::path(n)", n);
        EdgeList edges;
        for (int i = 1; i < n; i++)
            edges.emplace_back(i, i + 1);
        return BasicTree(n, std::move(edges));
    });
}

template <class Unused>
ZELKOR_INLINE BasicTree<Unused> BasicTree<Unused>::star(int n) {
    return random_t::__zelkor_guardMemory("zelkor::Tree::star(n)", [&] {
        zelkor_detail_structures::checkVertexCount<Unused>("zelkor::Tree::star(n)", n);
        EdgeList edges;
        for (int i = 2; i <= n; i++)
            edges.emplace_back(1, i);
        return BasicTree(n, std::move(edges));
    });
}

// Vertices 1 to spine form a path, and each later vertex hangs from a random vertex of it. With
// spine = n the result is a plain path, with spine = 1 a star around vertex 1.
template <class Unused>
ZELKOR_INLINE BasicTree<Unused> BasicTree<Unused>::caterpillar(int n, int spine) {
    return random_t::__zelkor_guardMemory("zelkor::Tree::caterpillar(n, spine)", [&] {
        zelkor_detail_structures::checkVertexCount<Unused>("zelkor::Tree::caterpillar(n, spine)", n);
        if (spine < 1 || spine > n)
            __zelkor_fail("zelkor::Tree::caterpillar(n, spine): spine must be in [1, n], but n = " + vtos(n) +
                          " and spine = " + vtos(spine));
        EdgeList edges;
        for (int i = 1; i < spine; i++)
            edges.emplace_back(i, i + 1);
        for (int i = spine + 1; i <= n; i++)
            edges.emplace_back(1 + rnd.next(spine), i);
        return BasicTree(n, std::move(edges));
    });
}

// Heap numbering: the parent of i is i / 2, so vertex 2 has children 4 and 5. Nothing is drawn,
// and the depth grows as the logarithm of n.
template <class Unused>
ZELKOR_INLINE BasicTree<Unused> BasicTree<Unused>::binary(int n) {
    return random_t::__zelkor_guardMemory("zelkor::Tree::binary(n)", [&] {
        zelkor_detail_structures::checkVertexCount<Unused>("zelkor::Tree::binary(n)", n);
        EdgeList edges;
        for (int i = 2; i <= n; i++)
            edges.emplace_back(i / 2, i);
        return BasicTree(n, std::move(edges));
    });
}

template <class Unused>
ZELKOR_INLINE BasicTree<Unused> BasicTree<Unused>::shuffled() const {
    return random_t::__zelkor_guardMemory("zelkor::Tree::shuffled()", [&] {
        return BasicTree(n_, zelkor_detail_structures::shuffledEdges<Unused>(n_, edges_));
    });
}

template <class Unused>
ZELKOR_INLINE std::string BasicTree<Unused>::toString() const {
    return zelkor_detail_structures::withHeader<Unused>(n_, edges_);
}

template <class Unused>
ZELKOR_INLINE std::string BasicTree<Unused>::edgesString() const {
    return zelkor_detail_structures::edgeLines<Unused>(edges_);
}

template <class Unused>
ZELKOR_INLINE void BasicTree<Unused>::print(std::FILE* out) const {
    zelkor_detail_structures::write<Unused>(out, toString());
}

template <class Unused>
ZELKOR_INLINE BasicGraph<Unused> BasicGraph<Unused>::random(int n, long long m, bool connected) {
    return random_t::__zelkor_guardMemory("zelkor::Graph::random(n, m, connected)", [&] {
        const char* call = "zelkor::Graph::random(n, m, connected)";
        zelkor_detail_structures::checkVertexCount<Unused>(call, n);
        // Widened before multiplying, as the product overflows int early: n = 100000 gives
        // 4999950000 pairs.
        const unsigned long long pairs = static_cast<unsigned long long>(n) * static_cast<unsigned long long>(n - 1) / 2;
        // Tested before the cast below, which would turn a negative m into a huge value and report
        // the wrong reason.
        if (m < 0)
            __zelkor_fail(std::string(call) + ": m must not be negative, but m = " + vtos(m));
        if (static_cast<unsigned long long>(m) > pairs)
            __zelkor_fail(std::string(call) + ": m = " + vtos(m) + " is more than n(n-1)/2 = " + vtos(pairs));
        if (connected && m < n - 1)
            __zelkor_fail(std::string(call) + ": a connected graph on n = " + vtos(n) + " vertices needs m >= " +
                          vtos(n - 1) + ", but m = " + vtos(m));
        EdgeList edges;
        edges.reserve(static_cast<std::size_t>(m));
        // Ranks of the tree's edges among all pairs, minus their position: the number of
        // non-tree pairs below each tree edge, so that the x-th non-tree pair is x plus the
        // count of these not above x.
        std::vector<unsigned long long> gaps;
        if (connected) {
            edges = BasicTree<Unused>::random(n).edges();
            std::vector<unsigned long long> ranks;
            for (const std::pair<int, int>& e : edges)
                ranks.push_back(zelkor_detail_structures::indexOfEdge<Unused>(e.first, e.second));
            // The ranks are distinct, so once sorted their gaps never decrease, as the binary
            // search below requires.
            std::sort(ranks.begin(), ranks.end());
            for (std::size_t i = 0; i < ranks.size(); i++)
                gaps.push_back(ranks[i] - i);
        }
        const long long extra = static_cast<long long>(m) - static_cast<long long>(edges.size());
        const unsigned long long choices = pairs - edges.size();
        // Also protects choices - 1 from wrapping when the tree already uses every pair. As m is
        // at most pairs, extra never exceeds choices.
        if (extra > 0) {
            std::vector<long long> chosen = rnd.sample(extra, 0, static_cast<long long>(choices - 1));
            for (long long x : chosen) {
                unsigned long long index = static_cast<unsigned long long>(x);
                // Skips the tree's pairs. For the path 1-2-3-4 the ranks are 0, 2, 5 and the gaps
                // 0, 1, 3; the samples 0, 1, 2 become indices 1, 3, 4, exactly the pairs outside
                // the tree. Without a tree gaps is empty and the index stays as drawn. Distinct
                // samples give distinct edges.
                index += static_cast<unsigned long long>(
                    std::upper_bound(gaps.begin(), gaps.end(), index) - gaps.begin());
                edges.push_back(zelkor_detail_structures::edgeOfIndex<Unused>(index));
            }
        }
        // The tree's edges stand first in the list and the extra ones after them; shuffled()
        // removes that order.
        return BasicGraph(n, std::move(edges));
    });
}

template <class Unused>
ZELKOR_INLINE BasicGraph<Unused> BasicGraph<Unused>::shuffled() const {
    return random_t::__zelkor_guardMemory("zelkor::Graph::shuffled()", [&] {
        return BasicGraph(n_, zelkor_detail_structures::shuffledEdges<Unused>(n_, edges_));
    });
}

template <class Unused>
ZELKOR_INLINE std::string BasicGraph<Unused>::toString() const {
    return zelkor_detail_structures::withHeader<Unused>(n_, edges_);
}

template <class Unused>
ZELKOR_INLINE std::string BasicGraph<Unused>::edgesString() const {
    return zelkor_detail_structures::edgeLines<Unused>(edges_);
}

template <class Unused>
ZELKOR_INLINE void BasicGraph<Unused>::print(std::FILE* out) const {
    zelkor_detail_structures::write<Unused>(out, toString());
}

template <class Unused>
ZELKOR_INLINE std::ostream& operator<<(std::ostream& out, const BasicTree<Unused>& tree) {
    return out << tree.toString();
}

template <class Unused>
ZELKOR_INLINE std::ostream& operator<<(std::ostream& out, const BasicGraph<Unused>& graph) {
    return out << graph.toString();
}

#ifndef ZELKOR_ONE_FILE
// The library's build compiles the one instance for the programs that link it.
template class BasicTree<>;
template class BasicGraph<>;
// Instantiating the classes does not cover these free function templates, so each needs its own
// line.
template std::ostream& operator<<(std::ostream& out, const Tree& tree);
template std::ostream& operator<<(std::ostream& out, const Graph& graph);
#endif

}  // namespace zelkor

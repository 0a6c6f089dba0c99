// A generator that includes the library only and uses the standard library's common
// containers, algorithms and streams: the one include line brings their headers, in
// every build form and over every standard library.
#include "zelkor/zelkor.h"

int main(int argc, char* argv[]) {
    registerGen(argc, argv, 1);
    std::vector<int> values(5);
    std::iota(values.begin(), values.end(), 1);
    std::unordered_map<int, int> counts;
    std::unordered_set<int> seen;
    std::map<int, int> ordered;
    std::set<int> distinct;
    for (int v : values) {
        counts[v % 2]++;
        seen.insert(v);
        ordered[v] = v * v;
        distinct.insert(v / 2);
    }
    std::array<int, 2> pair = {{std::accumulate(values.begin(), values.end(), 0), std::gcd(12, 18)}};
    std::tuple<int, int> ends = std::make_tuple(values.front(), values.back());
    std::ostringstream text;
    text << std::setw(3) << pair[1] << std::fixed << std::setprecision(1) << ' ' << std::sqrt(2.0);
    assert(INT_MAX > 0 && std::isdigit('1') && std::strlen("ab") == 2);
    std::uint64_t wide = std::numeric_limits<std::uint64_t>::max();
    std::function<int(int)> twice = [](int v) { return 2 * v; };
    std::unique_ptr<int> owned(new int(std::abs(-3)));
    std::cout << text.str() << ' ' << pair[0] << ' ' << std::get<0>(ends) + std::get<1>(ends) << ' '
              << counts.size() + seen.size() + ordered.size() + distinct.size() << ' ' << (wide != 0) << ' '
              << twice(*owned) << std::endl;
    std::printf("%d\n", *std::max_element(values.begin(), values.end()));
    return 0;
}

// Wrong answer: mixes up the two colours, spelling the second colour's letters as
// hole counts and writing the first as the word. Right only when both are the same.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

static int holes_of(char letter) {
    if (letter == 'B') return 2;
    return std::string("ADOPQR").find(letter) != std::string::npos ? 1 : 0;
}

int main() {
    std::string first, second;
    if (!(std::cin >> first >> second)) return 1;
    std::swap(first, second);
    std::vector<std::vector<std::string>> blobs;
    for (std::size_t i = 0; i < first.size(); ++i) {
        std::string top = i == 0 ? second : "AAA";
        std::vector<std::string> rows{top};
        for (int h = 0; h < holes_of(first[i]); ++h) {
            rows.push_back("A" + std::string(top.size() - 2, '.') + "A");
            rows.push_back(std::string(top.size(), 'A'));
        }
        blobs.push_back(rows);
    }
    std::size_t height = 0;
    for (const auto& b : blobs) height = std::max(height, b.size());
    for (std::size_t r = 0; r < height; ++r) {
        std::string row;
        for (std::size_t i = 0; i < blobs.size(); ++i) {
            if (i > 0) row += '.';
            row += r < blobs[i].size() ? blobs[i][r] : std::string(blobs[i][0].size(), '.');
        }
        std::cout << row << '\n';
    }
}

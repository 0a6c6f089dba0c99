// Wrong answer: draws the right blobs but leaves no column of dots between them,
// so neighbouring letters touch and merge.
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
    std::vector<std::vector<std::string>> blobs;
    for (std::size_t i = 0; i < first.size(); ++i) {
        // The first blob takes the second colour as its top row, so its width follows that word;
        // the others are three cells wide.
        std::string top = i == 0 ? second : "AAA";
        std::vector<std::string> rows{top};
        for (int h = 0; h < holes_of(first[i]); ++h) {
            // Needs a top row of at least two letters, as the subtraction is unsigned. Each pass
            // closes one hole under the row above: B gives 1 + 2 * 2 = 5 rows.
            rows.push_back("A" + std::string(top.size() - 2, '.') + "A");
            rows.push_back(std::string(top.size(), 'A'));
        }
        blobs.push_back(rows);
    }
    std::size_t height = 0;
    for (const auto& b : blobs) height = std::max(height, b.size());
    for (std::size_t r = 0; r < height; ++r) {
        std::string row;
        // Shorter blobs are padded with dots to their own width, which keeps later blobs in their
        // columns.
        for (const auto& b : blobs) row += r < b.size() ? b[r] : std::string(b[0].size(), '.');
        std::cout << row << '\n';
    }
}

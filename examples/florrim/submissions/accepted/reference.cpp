// A contestant's solution to 'Florrim': reads the two colours and draws a picture
// that the checker accepts.
//
// Every letter of the first colour becomes one blob with that letter's number of
// holes: a block three cells wide, one row tall, with a ring added below it for
// each hole. The first blob carries the second colour as its top row, so the word
// stands in a row of its own, between dots, and is part of a letter rather than a
// letter of its own. Blobs are top-aligned and kept apart by a column of dots.
//
// Build: g++ -std=c++17 -O2 -o solution solution.cpp
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

static int holes_of(char letter) {
    switch (letter) {
    case 'B':
        return 2;
    case 'A': case 'D': case 'O': case 'P': case 'Q': case 'R':
        return 1;
    default:
        return 0;
    }
}

// The rows of one blob: `top` as its first row, then a ring row and a closing row
// for every hole.
static std::vector<std::string> blob(const std::string& top, int holes) {
    std::vector<std::string> rows{top};
    const std::string inside = "A" + std::string(top.size() - 2, '.') + "A";
    for (int i = 0; i < holes; ++i) {
        rows.push_back(inside);
        rows.push_back(std::string(top.size(), 'A'));
    }
    return rows;
}

int main() {
    std::string first, second;
    if (!(std::cin >> first >> second)) return 1;

    std::vector<std::vector<std::string>> blobs;
    for (std::size_t i = 0; i < first.size(); ++i)
        blobs.push_back(blob(i == 0 ? second : std::string("AAA"), holes_of(first[i])));

    std::size_t height = 0;
    for (const auto& b : blobs) height = std::max(height, b.size());

    std::vector<std::string> picture(height);
    for (std::size_t i = 0; i < blobs.size(); ++i) {
        const std::size_t width = blobs[i][0].size();
        for (std::size_t r = 0; r < height; ++r) {
            if (i > 0) picture[r] += '.';
            picture[r] += r < blobs[i].size() ? blobs[i][r] : std::string(width, '.');
        }
    }
    for (const std::string& row : picture) std::cout << row << '\n';
    return 0;
}

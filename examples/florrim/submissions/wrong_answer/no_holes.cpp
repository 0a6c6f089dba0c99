// Wrong answer: one solid block per letter of the first colour, with no holes at
// all. Every colour has a letter with a hole, so this fails on every test.
#include <iostream>
#include <string>

int main() {
    std::string first, second;
    if (!(std::cin >> first >> second)) return 1;
    std::string row = second;
    for (std::size_t i = 1; i < first.size(); ++i) row += ".AAA";
    std::cout << row << '\n';
}

// Checker for 'Florrim'.
//
// The test input names two colours. The contestant draws a picture of dots and
// capitals in which the second colour is written as a word and no other colour
// word appears in any row, and whose letter shapes, read from left to right, have
// the hole counts of the letters of the first colour.
//
// Builds on its own with the library: g++ -std=c++17 -O2 -I. checker/main.cpp zelkor/*.cpp
#include "zelkor.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// ---- tables --------------------------------------------------------------------
//
// Plain constant tables: they need no constructor, so their place in the start-up
// order cannot matter, and the walk order of the colour words is fixed at compile
// time (checked below) instead of depending on a container's ordering.

const int COLOUR_COUNT = 6;

// The colour words in plain byte-wise ascending order. The first failing colour in
// this order decides the message when several colour rules fail, so the order is
// part of the verdict.
constexpr const char* colours[COLOUR_COUNT] = {"BLUE", "GREEN", "ORANGE", "RED", "VIOLET", "YELLOW"};

constexpr int bytewise_compare(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return int(static_cast<unsigned char>(*a)) - int(static_cast<unsigned char>(*b));
}

constexpr bool colours_ascending() {
    for (int i = 0; i + 1 < COLOUR_COUNT; ++i)
        if (bytewise_compare(colours[i], colours[i + 1]) >= 0) return false;
    return true;
}

static_assert(colours_ascending(), "colour words must stay in byte-wise ascending order");

// Hole count of every capital letter, in alphabetical order.
struct LetterHoles {
    char letter;
    unsigned count;
};

constexpr LetterHoles holes[26] = {
    {'A', 1}, {'B', 2}, {'C', 0}, {'D', 1}, {'E', 0}, {'F', 0}, {'G', 0}, {'H', 0}, {'I', 0},
    {'J', 0}, {'K', 0}, {'L', 0}, {'M', 0}, {'N', 0}, {'O', 1}, {'P', 1}, {'Q', 1}, {'R', 1},
    {'S', 0}, {'T', 0}, {'U', 0}, {'V', 0}, {'W', 0}, {'X', 0}, {'Y', 0}, {'Z', 0}};

unsigned hole_count(char letter) {
    for (const LetterHoles& entry : holes)
        if (entry.letter == letter) return entry.count;
    // Only the letters of a colour word are ever looked up, and those are capitals.
    quitf(_fail, "Assert: no hole count for letter code %d", int(letter));
}

// Neighbour steps: down, right, up, left, tried in this order.
constexpr int DR[4] = {1, 0, -1, 0};
constexpr int DC[4] = {0, 1, 0, -1};

// ---- limits of the picture -----------------------------------------------------

const unsigned MAX_LINE_LENGTH = 100;
const unsigned MAX_LINES_READ = 100;
const unsigned MAX_PICTURE_LINES = 10;

typedef std::vector<std::string> Grid;

bool is_colour(const std::string& word) {
    for (const char* colour : colours)
        if (word == colour) return true;
    return false;
}

// Reads one colour line of the test input; a line that is not exactly a colour word
// is a fault of the test, so the run ends as a checker failure.
std::string read_colour(InStream& stream) {
    std::string line = stream.readLine();
    if (!is_colour(line)) quitf(_fail, "Unexpected colour: '%s'", line.c_str());
    return line;
}

// Reads one line of the contestant's output exactly as InStream::readLine does (the
// line ends at LF, CR LF or the end of input; a lone CR belongs to the line), but
// keeps at most `keep` of its characters. The rest is only counted: the output is
// untrusted and may be one line of gigabytes, and the only thing the checker does
// with such a line is report its length.
//
// Returns the full length of the line. The kept characters are in `line`.
unsigned long long read_output_line(InStream& stream, std::string& line, std::size_t keep) {
    line.clear();
    if (stream.reader == NULL) {
        // No source: let the stream report it in its own words.
        stream.readLineTo(line);
        return line.size();
    }
    InputStreamReader* source = stream.reader;
    stream.lastReadLine = source->getLine();
    unsigned long long length = 0;
    for (;;) {
        int c = source->nextChar();
        if (c == LF || c == EOF_MARK) break;  // the line end, taken as readLine takes it
        if (c == CR) {
            int after = source->nextChar();
            if (after == LF) break;  // CR LF
            source->unreadChar(after);
        }
        if (length < keep) line += char(c);
        ++length;
    }
    return length;
}

// Recursive depth-first fill over the four neighbours: every cell holding `from`
// that is connected to (row, col) becomes `to`. Returns the largest column changed.
// The grid has at most 12 x 102 cells, so the recursion stays shallow.
unsigned flood_fill(Grid& grid, unsigned row, unsigned col, char from, char to) {
    if (row >= grid.size() || col >= grid[row].size() || grid[row][col] != from)
        quitf(_fail, "Assert: flood fill failed, unexpected char");
    grid[row][col] = to;
    unsigned best = col;
    for (int i = 0; i < 4; ++i) {
        int dr = DR[i];
        int dc = DC[i];
        if (dr == -1 && row == 0) continue;
        if (dc == -1 && col == 0) continue;
        if (dr == 1 && row + 1 == grid.size()) continue;
        if (dc == 1 && col + 1 == grid[0].size()) continue;
        unsigned r = unsigned(int(row) + dr);
        unsigned c = unsigned(int(col) + dc);
        if (grid[r][c] == from) {
            unsigned reached = flood_fill(grid, r, c, from, to);
            if (reached > best) best = reached;
        }
    }
    return best;
}

// The letters of the bordered picture (every non-dot cell already 'A'), read from
// left to right, must have the hole counts of the letters of `colour`. Ends the run
// on the first fault; returns when every letter found matches.
void check_letters(Grid& grid, const std::string& colour) {
    const unsigned rows = unsigned(grid.size());
    const unsigned width = unsigned(grid[0].size());

    // The background: every dot reachable from the border. The dots left are holes.
    flood_fill(grid, 0, 0, '.', ' ');

    // First scan, over the whole picture before any hole is counted: each letter must
    // begin strictly to the right of the rightmost column of the letter before it.
    unsigned last = 0;
    for (unsigned k = 1; k < width; ++k)
        for (unsigned r = 0; r < rows; ++r)
            if (grid[r][k] == 'A') {
                if (last >= k) quitf(_wa, "Bounding boxes of letters intersect or touch along the X axis");
                last = flood_fill(grid, r, k, 'A', 'B');
            }

    // Second scan: a hole is counted for the first letter whose column span holds
    // one of its cells, and erased whole, so no hole is counted twice.
    std::size_t l = 0;
    for (unsigned m = 1; m < width; ++m)
        for (unsigned n = 0; n < rows; ++n)
            if (grid[n][m] == 'B') {
                if (l >= colour.size()) quitf(_wa, "Too many letters detected");
                unsigned rightmost = flood_fill(grid, n, m, 'B', ' ');
                unsigned count = 0;
                for (unsigned r = 0; r < rows; ++r)
                    for (unsigned c = m; c <= rightmost; ++c)
                        if (grid[r][c] == '.') {
                            ++count;
                            flood_fill(grid, r, c, '.', ' ');
                        }
                unsigned expected = hole_count(colour[l]);
                if (count != expected)
                    quitf(_wa, "Expected %u holes at position %u, found %u", expected, unsigned(l + 1), count);
                ++l;
            }
}

bool row_contains(const Grid& grid, const std::string& word) {
    for (const std::string& row : grid)
        if (row.find(word) != std::string::npos) return true;
    return false;
}

}  // namespace

int main(int argc, char* argv[]) {
    setName("Checker for 'Florrim'");
    registerZelkorCmd(argc, argv);

    std::string first = read_colour(inf);
    std::string second = read_colour(inf);

    // Reading stops at the first line that breaks a limit, so the picture held here
    // never exceeds MAX_LINES_READ + 1 lines of MAX_LINE_LENGTH + 1 characters,
    // whatever the contestant sends.
    Grid picture;
    std::string line;
    while (!ouf.eof()) {
        unsigned long long length = read_output_line(ouf, line, MAX_LINE_LENGTH + 1);
        picture.push_back(line);
        // The length is counted in 64 bits and printed whole: a line of 4 GiB or more
        // must not be reported with a wrapped-around length.
        if (length > MAX_LINE_LENGTH)
            quitf(_pe, "Output has a too long line (%llu chars, max 100 allowed)", length);
        if (picture.size() > MAX_LINES_READ) quitf(_pe, "Output has way too many lines (>100, max 10 allowed)");
    }

    while (!picture.empty() && picture.back().empty()) picture.pop_back();
    if (picture.size() > MAX_PICTURE_LINES)
        quitf(_pe, "Output has too many lines (%u, max 10 allowed)", unsigned(picture.size()));
    if (picture.empty()) quitf(_pe, "Output seems empty");

    const std::size_t width = picture[0].size();
    for (std::size_t i = 1; i < picture.size(); ++i)
        if (picture[i].size() != width)
            quitf(_pe, "Line %u has length %u different from the first line (length %u)", unsigned(i + 1),
                  unsigned(picture[i].size()), unsigned(width));
    for (std::size_t j = 0; j < picture.size(); ++j)
        for (char c : picture[j])
            if (c != '.' && !(c >= 'A' && c <= 'Z'))
                // The code is the byte as a signed char printed as unsigned, so bytes of
                // 0x80 and above show as 4294967168 and up. A zero byte ends the
                // formatted message right after the quote.
                quitf(_pe, "Line %u contains an illegal character ('%c', code %u)", unsigned(j + 1), c,
                      unsigned(int(static_cast<signed char>(c))));

    // A frame of dots: a word at the edge of a line then counts as surrounded by dots,
    // and the background fill can start from any border cell.
    for (std::string& row : picture) row = "." + row + ".";
    picture.insert(picture.begin(), std::string(width + 2, '.'));
    picture.push_back(std::string(width + 2, '.'));

    for (const char* colour : colours) {
        if (second == colour) {
            if (!row_contains(picture, "." + second + "."))
                quitf(_wa, "Second colour is not contained as a word");
        } else if (row_contains(picture, colour)) {
            quitf(_wa, "A wrong colour (%s) is contained as a substring", colour);
        }
    }

    for (std::string& row : picture)
        for (char& c : row)
            if (c != '.') c = 'A';
    check_letters(picture, first);

    quitf(_ok, "Both colours found");
}

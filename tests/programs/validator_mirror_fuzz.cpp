// A validator that mixes the library's reads of standard input with its own reads of
// the same handle, for the tests of the read-character log: run with the same input
// from a pipe and from a regular file, a script of standard I/O steps must print the
// same and leave the same reports. After the validator's own flags, words starting
// with '+' are steps, run in order; each prints one line to standard output.
//   +random=SEED:COUNT  COUNT steps drawn from SEED (see randomStep); SEED % 3 sets
//                       how many of them are standard I/O's own
// The library's reads (guarded so that a step never reads past the end):
//   +char +token +line +int +cur +eof +seekeof +lines=N +unread=C +case=N +log
// Standard I/O on stdin behind the library's back:
//   +getchar=N     N getchar() calls        +ungetc=C   ungetc(C, stdin); '.' is the
//   +fread=N       fread of N bytes                     last byte getchar returned
//   +fgets=N       fgets into N bytes       +scanf      scanf("%d")
//   +peek          getchar() and ungetc() of the byte it returned
//   +setvbuf=N     a buffer of N bytes for stdin (before anything reads it)
// On a regular file only (a pipe cannot seek, and reads of the descriptor take other
// bytes from a pipe than from a file):
//   +sysread=N     read(0, ..., N)          +lseek=N    lseek(0, N, SEEK_SET)
//   +fseek=N       fseek(stdin, N, SEEK_SET) +rewind    rewind(stdin)
// Then the rest of the input is read, and the run ends with readEof.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "zelkor/zelkor.h"

namespace {

unsigned long long fnv(const void* data, size_t n, unsigned long long h = 1469598103934665603ULL) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; i++) h = (h ^ p[i]) * 1099511628211ULL;
    return h;
}

// Bytes printed whole when short, as length and hash when long.
void show(const char* step, const std::string& bytes) {
    std::printf("%s %zu", step, bytes.size());
    if (bytes.size() <= 24) {
        for (unsigned char c : bytes) std::printf(" %02x", c);
    } else {
        std::printf(" h%016llx", fnv(bytes.data(), bytes.size()));
    }
    std::printf("\n");
}

void showLog() {
    std::vector<int> log = inf.getReadChars();
    unsigned long long h = 1469598103934665603ULL;
    int others = 0;
    for (int entry : log) {
        h = fnv(&entry, sizeof entry, h);
        others += entry < 0 || entry > 255;
    }
    std::printf("log %zu %d h%016llx\n", log.size(), others, h);
}

bool blank(int c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

int lastGetchar = 'x';

void step(const std::string& word);

struct Draw {
    unsigned long long state;
    unsigned long long next() {
        unsigned long long z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int below(int n) { return int(next() % unsigned(n)); }
};

// Sizes of the large standard I/O reads: around the 64 KiB block, where a read that
// ends just where the last one began is easiest to miss.
int blockishSize(Draw& d) {
    static const int sizes[] = {65536, 65536, 131072, 196608, 65535, 65537, 131071};
    return d.below(4) == 0 ? 1 + d.below(100000) : sizes[d.below(7)];
}

// One step in foreignPercent is standard I/O's own, the others are the library's: with
// few foreign steps the log goes on mirroring the file for long stretches.
std::string randomStep(Draw& d, int foreignPercent) {
    int k = d.below(100) < foreignPercent ? 64 + d.below(36) : d.below(64);
    if (k < 18) return "+token";
    if (k < 26) return "+char";
    if (k < 34) return "+line";
    if (k < 38) return "+int";
    if (k < 42) return "+cur";
    if (k < 46) return "+eof";
    if (k < 48) return "+seekeof";
    if (k < 52) return "+lines=" + std::to_string(1 + d.below(d.below(4) == 0 ? 4000 : 20));
    if (k < 57) return std::string("+unread=") + (d.below(2) ? '.' : char('a' + d.below(26)));
    if (k < 61) return "+case=" + std::to_string(1 + d.below(3));
    if (k < 64) return "+log";
    if (k < 72) return "+getchar=" + std::to_string(d.below(3) == 0 ? blockishSize(d) : 1 + d.below(4));
    if (k < 77) return std::string("+ungetc=") + (d.below(2) ? '.' : char('A' + d.below(26)));
    if (k < 81) return "+peek";
    if (k < 89) return "+fread=" + std::to_string(d.below(2) == 0 ? blockishSize(d) : 1 + d.below(60));
    if (k < 95) return "+fgets=" + std::to_string(2 + d.below(200));
    return "+scanf";
}

bool takes(const std::string& word, const char* name, std::string& value) {
    size_t n = std::strlen(name);
    if (word.compare(0, n, name) != 0) return false;
    value = word.substr(n);
    return true;
}

int lastRead = 'y';  // the last character readChar returned, for +unread=.

void step(const std::string& word) {
    std::string value;
    if (word == "+char") {
        if (inf.eof()) return (void)std::printf("char eof\n");
        lastRead = (unsigned char)inf.readChar();
        std::printf("char %02x\n", lastRead);
    } else if (word == "+token") {
        int c = (unsigned char)inf.curChar();
        if (inf.eof() || blank(c)) return (void)std::printf("token none\n");
        show("token", inf.readToken());
    } else if (word == "+line") {
        if (inf.eof()) return (void)std::printf("line eof\n");
        show("line", inf.readLine());
    } else if (takes(word, "+lines=", value)) {
        int n = std::atoi(value.c_str()), k = 0;
        std::string all;
        for (; k < n && !inf.eof(); k++) all += inf.readLine() + "|";
        std::printf("lines %d ", k);
        show("", all);
    } else if (word == "+int") {
        char c = inf.curChar();
        if (inf.eof() || c < '1' || c > '9') return (void)std::printf("int none\n");
        std::printf("int %lld\n", inf.readLong());
    } else if (word == "+cur") {
        std::printf("cur %d\n", int(inf.curChar()));
    } else if (word == "+eof") {
        std::printf("eof %d\n", int(inf.eof()));
    } else if (word == "+seekeof") {
        std::printf("seekeof %d\n", int(inf.seekEof()));
    } else if (takes(word, "+unread=", value)) {
        int c = value == "." ? lastRead : (unsigned char)value[0];
        inf.unreadChar(char(c));
        std::printf("unread %02x\n", c);
    } else if (takes(word, "+case=", value)) {
        setTestCase(std::atoi(value.c_str()));
        std::printf("case %s\n", value.c_str());
    } else if (word == "+log") {
        showLog();
    } else if (takes(word, "+getchar=", value)) {
        std::string got;
        int n = std::atoi(value.c_str()), c = 0;
        for (int i = 0; i < n && (c = getchar()) != EOF; i++) got += char(lastGetchar = c);
        show(c == EOF ? "getchar-eof" : "getchar", got);
    } else if (takes(word, "+setvbuf=", value)) {
        static char block[1 << 16];  // outlives every read of stdin
        size_t n = std::min(size_t(std::atoi(value.c_str())), sizeof block);
        std::printf("setvbuf %d\n", std::setvbuf(stdin, block, _IOFBF, n));
    } else if (word == "+peek") {
        int c = getchar();
        std::printf("peek %d %d\n", c, c == EOF ? 0 : ungetc(c, stdin));
    } else if (takes(word, "+ungetc=", value)) {
        int c = value == "." ? lastGetchar : (unsigned char)value[0];
        std::printf("ungetc %d\n", ungetc(c, stdin));
    } else if (takes(word, "+fread=", value)) {
        std::string got(size_t(std::atoi(value.c_str())), '\0');
        got.resize(std::fread(&got[0], 1, got.size(), stdin));
        show("fread", got);
    } else if (takes(word, "+fgets=", value)) {
        std::vector<char> buffer(size_t(std::atoi(value.c_str())));
        const char* got = std::fgets(buffer.data(), int(buffer.size()), stdin);
        show("fgets", got == NULL ? std::string("(null)") : std::string(got));
    } else if (word == "+scanf") {
        int x = 0;
        int n = std::scanf("%d", &x);
        std::printf("scanf %d %d\n", n, n == 1 ? x : 0);
    } else if (takes(word, "+sysread=", value)) {
        std::string got(size_t(std::atoi(value.c_str())), '\0');
        ssize_t n = read(0, &got[0], got.size());
        got.resize(n < 0 ? 0 : size_t(n));
        show("sysread", got);
    } else if (takes(word, "+lseek=", value)) {
        std::printf("lseek %lld\n", (long long)lseek(0, std::atoll(value.c_str()), SEEK_SET));
    } else if (takes(word, "+fseek=", value)) {
        std::printf("fseek %d\n", std::fseek(stdin, std::atol(value.c_str()), SEEK_SET));
    } else if (word == "+rewind") {
        std::rewind(stdin);
        std::printf("rewind\n");
    } else if (takes(word, "+random=", value)) {
        unsigned long long seed = std::strtoull(value.c_str(), NULL, 10);
        Draw d{seed};
        int count = std::atoi(value.substr(value.find(':') + 1).c_str());
        static const int foreignPercents[] = {36, 10, 3};
        for (int i = 0; i < count; i++) step(randomStep(d, foreignPercents[seed % 3]));
    } else {
        std::printf("unknown step %s\n", word.c_str());
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
    registerValidation(argc, argv);
    for (int i = 1; i < argc; i++)
        if (argv[i][0] == '+') step(argv[i]);
    showLog();
    while (!inf.eof()) inf.readChar();
    inf.readEof();
}

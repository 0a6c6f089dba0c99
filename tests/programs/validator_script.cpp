// A validator driven by its command line, for the black-box tests. After the
// validator's own flags (which the library reads), words starting with '+' are
// steps run in order; the library ignores them as arguments that are no flag.
//   +lines           each line up to the end of input is a test case (1, 2, ...),
//                    read with readLine; then readEof
//   +line            readLine once        +case=N   setTestCase(N)
//   +char=C          readChar(C)          +unset    unsetTestCase()
//   +any             readChar()           +space    readSpace()
//   +eoln            readEoln()           +eof      readEof()
//   +bound=NAME:HIT  addBoundsHit(NAME, HIT), HIT one of none, min, max, both
//   +feature=NAME    addFeature(NAME)     +hit=NAME feature(NAME)
//   +show            print test set, group and test case to standard output
//   +reject=MSG      inf.quitf(_pe, MSG)
//   +noguard         disableFinalizeGuard()
//   +unread=C        inf.unreadChar(C)    +log      print getReadChars() to standard output
//   +drain           readLine up to the end of input, then readEof
// Steps that touch standard input behind the library's back:
//   +getchar         one getchar()
//   +sysread=N       read(0, ..., N) on the descriptor; prints "sysread OFFSET COUNT\n"
//                    (the descriptor's offset before it, -1 on a pipe) to standard output
//   +seek=N          lseek(0, N, SEEK_SET)
//   +append          appends a byte to the file on standard input
//   +overwrite       after 20 ms, writes over the file's first byte with another one
//   +truncate        cuts the file on standard input to nothing
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "zelkor/zelkor.h"

// The file on standard input, opened again for writing.
static int writableInput(int flags) {
    int fd = open("/proc/self/fd/0", O_WRONLY | flags);
    if (fd < 0) {
        std::perror("open /proc/self/fd/0");
        _exit(9);
    }
    return fd;
}

static bool takes(const std::string& word, const char* step, std::string& value) {
    size_t n = std::strlen(step);
    if (word.compare(0, n, step) != 0) return false;
    value = word.substr(n);
    return true;
}

int main(int argc, char* argv[]) {
    registerValidation(argc, argv);
    for (int i = 1; i < argc; i++) {
        std::string word = argv[i], value;
        if (word == "+lines") {
            for (int testCase = 1; !inf.eof(); testCase++) {
                setTestCase(testCase);
                inf.readLine();
            }
            inf.readEof();
        } else if (word == "+drain") {
            while (!inf.eof()) inf.readLine();
            inf.readEof();
        } else if (word == "+line") {
            inf.readLine();
        } else if (takes(word, "+case=", value)) {
            setTestCase(std::stoi(value));
        } else if (word == "+unset") {
            unsetTestCase();
        } else if (takes(word, "+char=", value)) {
            inf.readChar(value.empty() ? '\0' : value[0]);
        } else if (word == "+any") {
            inf.readChar();
        } else if (word == "+space") {
            inf.readSpace();
        } else if (word == "+eoln") {
            inf.readEoln();
        } else if (word == "+eof") {
            inf.readEof();
        } else if (takes(word, "+bound=", value)) {
            size_t colon = value.rfind(':');
            std::string hit = value.substr(colon + 1);
            validator.addBoundsHit(value.substr(0, colon),
                                   ValidatorBoundsHit(hit == "min" || hit == "both", hit == "max" || hit == "both"));
        } else if (takes(word, "+feature=", value)) {
            addFeature(value);
        } else if (takes(word, "+hit=", value)) {
            feature(value);
        } else if (word == "+show") {
            std::printf("testset=[%s] group=[%s] testCase=[%d]\n", validator.getTestset().c_str(),
                        validator.getGroup().c_str(), __zelkor_testCase);
        } else if (word == "+noguard") {
            disableFinalizeGuard();
        } else if (takes(word, "+unread=", value)) {
            inf.unreadChar(value.empty() ? '\0' : value[0]);
        } else if (word == "+log") {
            for (int entry : inf.getReadChars()) std::printf("%d ", entry);
            std::printf("\n");
        } else if (word == "+getchar") {
            std::getchar();
        } else if (takes(word, "+sysread=", value)) {
            std::vector<char> buffer(size_t(std::stoi(value)));
            long long offset = (long long)lseek(0, 0, SEEK_CUR);
            ssize_t n = read(0, buffer.data(), buffer.size());
            std::printf("sysread %lld %lld\n", offset, (long long)n);
        } else if (takes(word, "+seek=", value)) {
            lseek(0, std::stol(value), SEEK_SET);
        } else if (word == "+append") {
            int fd = writableInput(O_APPEND);
            if (write(fd, "z", 1) != 1) _exit(9);
            close(fd);
        } else if (word == "+overwrite") {
            // Past the clock's coarsest step, so that the modification time moves.
            timespec pause = {0, 20000000};
            nanosleep(&pause, NULL);
            int fd = writableInput(0);
            char first = 0;
            if (pread(0, &first, 1, 0) != 1) _exit(9);
            first = first == 'x' ? 'y' : 'x';
            if (pwrite(fd, &first, 1, 0) != 1) _exit(9);
            close(fd);
        } else if (word == "+truncate") {
            int fd = writableInput(O_TRUNC);
            close(fd);
        } else if (takes(word, "+reject=", value)) {
            inf.quitf(_pe, "%s", value.c_str());
        }
    }
    return 0;
}

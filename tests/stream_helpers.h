// Fixtures shared by the stream tests: temporary files, streams over each kind of
// source, and death tests that compare the exact message of the result file.
#ifndef ZELKOR_TESTS_STREAM_HELPERS_H
#define ZELKOR_TESTS_STREAM_HELPERS_H

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "zelkor/zelkor.h"

namespace stream_helpers {

using ::testing::ExitedWithCode;

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One scratch directory per test process, removed with all it holds when the process
// that made it ends. A death-test child that ends through a verdict never runs the
// destructors of its local files, so their directories would stay behind otherwise;
// a forked child does not remove its parent's directory.
class ScratchRoot {
public:
    ScratchRoot() : owner(getpid()) {
        char pattern[] = "/tmp/zelkor_streams_XXXXXX";
        const char* made = mkdtemp(pattern);
        path = made != nullptr ? made : "/tmp";
    }
    ~ScratchRoot() {
        if (getpid() != owner || path == "/tmp") return;
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;

private:
    pid_t owner;
};

inline const std::string& scratchRoot() {
    static ScratchRoot root;
    return root.path;
}

// A file in a fresh temporary directory, removed with the directory.
class TempFile {
public:
    explicit TempFile(const std::string& content = "", const std::string& fileName = "input.txt") {
        std::string pattern = scratchRoot() + "/fileXXXXXX";
        dir = mkdtemp(&pattern[0]);
        path = dir + "/" + fileName;
        std::ofstream(path, std::ios::binary) << content;
    }
    ~TempFile() {
        std::remove(path.c_str());
        std::remove((dir + "/result.txt").c_str());
        rmdir(dir.c_str());
    }
    std::string dir;
    std::string path;
};

// Runs body in a death-test child with the result written to a file, then checks the
// exit code and the exact bytes of the message.
inline void expectQuit(const std::function<void()>& body, int exitCode, const std::string& message) {
    TempFile place;
    std::string result = place.dir + "/result.txt";
    EXPECT_EXIT(
        {
            resultName = result;
            body();
        },
        ExitedWithCode(exitCode), "");
    EXPECT_EQ(readFile(result), message);
}

// Points standard input at a file holding content.
class StdinFrom {
public:
    explicit StdinFrom(const std::string& content) : file(content) {
        EXPECT_NE(freopen(file.path.c_str(), "rb", stdin), nullptr);
    }
    TempFile file;
};

// A stream on standard input closes it when the stream closes; tests that go on in
// this process drop the source without closing the handle.
inline void detach(InStream& s) {
    delete s.reader;
    s.reader = nullptr;
    s.isOpen = false;
}

enum Source { FROM_STRING, FROM_FILE, FROM_STDIN };
const Source ALL_SOURCES[] = {FROM_STRING, FROM_FILE, FROM_STDIN};
inline const char* sourceName(Source s) { return s == FROM_STRING ? "string" : s == FROM_FILE ? "file" : "stdin"; }

// A stream over content through the chosen source, kept alive with what it needs.
class Opened {
public:
    Opened(Source source, const std::string& content, bool strict = false, TMode mode = _output)
        : source(source), file(content) {
        if (source == FROM_STRING) {
            InStream base;
            base.mode = mode;
            base.strict = strict;
            stream.reset(new InStream(base, content));
        } else {
            stream.reset(new InStream());
            if (source == FROM_FILE) {
                stream->init(file.path, mode);
            } else {
                EXPECT_NE(freopen(file.path.c_str(), "rb", stdin), nullptr);
                stream->init(stdin, mode);
            }
            stream->strict = strict;
        }
    }
    ~Opened() {
        if (source == FROM_STDIN)
            detach(*stream);
    }
    InStream& operator*() { return *stream; }
    InStream* operator->() { return stream.get(); }

    Source source;
    TempFile file;
    std::unique_ptr<InStream> stream;
};

}  // namespace stream_helpers

#endif

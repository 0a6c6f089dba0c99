// Checked input streams and their character sources.
#ifndef ZELKOR_STREAMS_H
#define ZELKOR_STREAMS_H

#include <cstdio>
#include <string>
#include <vector>

#include "zelkor/base.h"
#include "zelkor/verdicts.h"

#define ZELKOR_MEMBER_PRINTF(fmtIndex, firstArg) __attribute__((format(printf, fmtIndex + 1, firstArg + 1)))

bool isBlanks(char c);
bool isBlanks(int c);
bool isEoln(char c);
bool isEoln(int c);

// Quoting form of a value in messages: NUL shown as '~', long texts cut to 30 + "..." + 31.
std::string __zelkor_part(const std::string& s);
void __zelkor_set_binary(FILE* file);

// The one virtual interface: where a stream's characters come from.
class InputStreamReader {
public:
    virtual void setTestCase(int testCase) = 0;
    virtual std::vector<int> getReadChars() = 0;
    virtual int curChar() = 0;
    virtual int nextChar() = 0;
    virtual void skipChar() = 0;
    virtual void unreadChar(int c) = 0;
    virtual std::string getName() = 0;
    virtual bool eof() = 0;
    virtual void close() = 0;
    virtual int getLine() = 0;
    virtual ~InputStreamReader() = 0;
};

class StringInputStreamReader : public InputStreamReader {
public:
    explicit StringInputStreamReader(const std::string& content);
    void setTestCase(int testCase) override;
    std::vector<int> getReadChars() override;
    int curChar() override;
    int nextChar() override;
    void skipChar() override;
    void unreadChar(int c) override;
    std::string getName() override;
    bool eof() override;
    void close() override;
    int getLine() override;

private:
    std::string content;
    unsigned long long position;
};

class FileInputStreamReader : public InputStreamReader {
public:
    FileInputStreamReader(FILE* file, const std::string& name);
    void setTestCase(int testCase) override;
    std::vector<int> getReadChars() override;
    int curChar() override;
    int nextChar() override;
    void skipChar() override;
    void unreadChar(int c) override;
    std::string getName() override;
    bool eof() override;
    void close() override;
    int getLine() override;

private:
    FILE* file;
    std::string name;
    int line;
    std::vector<int> pushback;
    // The read-character log (see streams.cpp for its compact form).
    // TODO(foundation): compact log members
    int getc(FILE* f);
    int ungetc(int c);
    int postprocessGetc(int c);
};

class BufferedFileInputStreamReader : public InputStreamReader {
public:
    static const unsigned long long BUFFER_SIZE = 2000000;
    static const unsigned long long MAX_UNREAD_COUNT = 1000000;

    BufferedFileInputStreamReader(FILE* file, const std::string& name);
    ~BufferedFileInputStreamReader() override;
    void setTestCase(int testCase) override;
    std::vector<int> getReadChars() override;
    int curChar() override;
    int nextChar() override;
    void skipChar() override;
    void unreadChar(int c) override;
    std::string getName() override;
    bool eof() override;
    void close() override;
    int getLine() override;

private:
    FILE* file;
    std::string name;
    int line;
    char* buffer;
    bool* endMarks;
    int position;
    unsigned long long filled;
    bool refill();
    int increment();
    BufferedFileInputStreamReader(const BufferedFileInputStreamReader&) = delete;
    BufferedFileInputStreamReader& operator=(const BufferedFileInputStreamReader&) = delete;
};

// The checked input stream.
struct InStream {
    InputStreamReader* reader;
    int lastReadLine;
    std::string name;
    TMode mode;
    bool isOpen;
    bool onStandardHandle;
    bool strict;
    std::string readBuffer;
    int elementIndex;
    unsigned long long maxFileSize;
    unsigned long long maxTokenLength;
    unsigned long long maxMessageLength;

    InStream();
    InStream(const InStream& base, std::string content);
    ~InStream();
    InStream(const InStream&) = delete;
    InStream& operator=(const InStream&) = delete;

    void init(std::string fileName, TMode mode);
    void init(FILE* file, TMode mode);
    void reset(FILE* file = NULL);
    void close();
    void skipBom();

    // characters
    char curChar();
    char nextChar();
    char readChar();
    char readChar(char c);
    void readSpace();
    void unreadChar(char c);
    void skipChar();
    void skipBlanks();

    // line and end tests
    bool eof();
    bool seekEof();
    bool eoln();
    void readEoln();
    void readEof();
    bool seekEoln();
    void nextLine();

    // whole lines
    void readStringTo(std::string& result);
    std::string readString();
    void readLineTo(std::string& result);
    std::string readLine();

    // validator test cases
    void setTestCase(int testCase);
    std::vector<int> getReadChars();

    // the quit procedure and its front-ends; none of them returns
    [[noreturn]] void quit(TResult result, const char* msg);
    [[noreturn]] void quits(TResult result, std::string msg);
    [[noreturn]] void quitf(TResult result, const char* fmt, ...) ZELKOR_MEMBER_PRINTF(2, 3);

    // conditional quit and checks (return when the condition allows)
    void quitif(bool cond, TResult result, const char* fmt, ...) ZELKOR_MEMBER_PRINTF(3, 4);
    void __zelkor_ensure(bool cond, const std::string& msg);
    void ensuref(bool cond, const char* fmt, ...) ZELKOR_MEMBER_PRINTF(2, 3);

    // Reads of words, tokens, checked lines and numbers are declared below this line.

    static void textColor(unsigned short colour);
    static void quitscr(unsigned short colour, const char* text);
    static void quitscrS(unsigned short colour, std::string text);
    void xmlSafeWrite(FILE* file, const char* text);
};

extern InStream inf;
extern InStream ouf;
extern InStream ans;

#endif

// The operating system, behind one set of calls: the POSIX and the Windows forms live
// in zelkor/os.cpp, and no other file of the library includes an operating-system
// header. Only the library's sources include this header; programs never need it.
#ifndef ZELKOR_OS_H
#define ZELKOR_OS_H

#include <cstddef>
#include <cstdio>
#include <string>

namespace zelkor_os {

// What tells a file apart from every other one, and from itself after a change.
struct FileIdentity {
    unsigned long long device;
    unsigned long long inode;  // on Windows the file index of its volume
    long long size;
    long long mtimeSec;
    long long mtimeNsec;  // on Windows in steps of 100 ns
};
bool sameFile(const FileIdentity& a, const FileIdentity& b);

// The identity of the regular file open on fd; false for anything else (a pipe, a
// terminal, a directory) or where the system cannot tell.
bool regularFileIdentity(int fd, FileIdentity& identity);
// The size of the regular file behind `file`; false where it is not one.
bool regularFileSize(FILE* file, unsigned long long& size);

// fopen(name, "rb"), except that a folder opens everywhere as it does on POSIX
// systems, and fails at the first read instead.
FILE* openForReading(const char* name);

int descriptorOf(FILE* file);
// A descriptor of its own for the file open on fd, not passed on to child processes;
// -1 where there is none to have.
int copyDescriptor(int fd);
void closeDescriptor(int fd);
// Reads count bytes at offset without using or moving the descriptor's own offset,
// retrying short reads; false where the file holds fewer.
bool readAt(int fd, unsigned long long offset, unsigned char* to, size_t count);
// Writes count bytes at offset, the same way; false where not all of them went.
bool writeAt(int fd, unsigned long long offset, const unsigned char* from, size_t count);
// A file of the system's temporary directory that has no name (or loses it at once)
// and goes when it is closed or the process ends; nullptr where none can be made.
FILE* openUnnamedTemporaryFile();
// The descriptor's current offset, or -1 where it has none (a pipe).
long long descriptorOffset(int fd);
bool isTerminal(int fd);

// Memory aligned to `alignment` (a power of two), freed with freeAligned; nullptr
// when there is none to give.
void* allocateAligned(size_t alignment, size_t size);
void freeAligned(void* block);
// Offers the whole huge pages inside [data, data + bytes) to the system as such,
// where it has them; what the memory holds does not change.
void adviseHugePages(void* data, size_t bytes);

// A write to a pipe whose reader is gone fails instead of ending the process.
void ignoreBrokenPipe();
// Bytes of the file are read as they are: no line-end translation (Windows).
void setBinaryMode(FILE* file);
// Ends the process at once, running nothing registered with atexit.
[[noreturn]] void exitNow(int code);

// A write past the file-size limit fails with an error instead of killing the process.
void ignoreFileSizeSignal();

// Descriptors 0, 1 and 2 that are closed are opened on the null device, so that no
// file opened later lands on one of them. Bit k of the result is set when
// descriptor k was closed.
unsigned openClosedStandardDescriptors();

// A file that is written whole or not at all: the bytes go to a new file in the same
// directory, which replaces the target only once everything reached it. Where that
// cannot work (a device, a FIFO, a link, a file with several names or another owner,
// or a directory the process may not write), the target is written in place.
struct OutputFile {
    FILE* file = nullptr;
    std::string path;       // where the bytes belong
    std::string temporary;  // written here, renamed over path; empty: written in place
};
// False when no file could be opened; out.file is then null. Both are cold: a run
// writes its few files once, at its end (GCC compiles them without optimisation, see
// ZELKOR_RARE_CODE_BEGIN).
[[gnu::cold]] bool openOutputFile(const std::string& path, const char* mode, OutputFile& out);
// Flushes and closes; false when any byte failed to reach its file, in which case
// the temporary file is removed and the target is as it was.
[[gnu::cold]] bool closeOutputFile(OutputFile& out);

}  // namespace zelkor_os

#endif

// The operating system's calls: POSIX (Linux, macOS, the BSDs) and Windows (MinGW-w64
// and the Microsoft runtime).
#include "zelkor/os.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>

#ifdef _WIN32
// Without these, <windows.h> defines min and max as macros, and much else besides.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <malloc.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

bool zelkor_os::sameFile(const FileIdentity& a, const FileIdentity& b) {
    return a.device == b.device && a.inode == b.inode && a.size == b.size && a.mtimeSec == b.mtimeSec &&
           a.mtimeNsec == b.mtimeNsec;
}

bool zelkor_os::regularFileSize(FILE* file, unsigned long long& size) {
    FileIdentity identity;
    if (!regularFileIdentity(descriptorOf(file), identity))
        return false;
    size = static_cast<unsigned long long>(identity.size);
    return true;
}

void zelkor_os::adviseHugePages(void* data, size_t bytes) {
#if !defined(_WIN32) && defined(MADV_HUGEPAGE)
    const uintptr_t HUGE_PAGE = uintptr_t(1) << 21;
    uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
    uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(HUGE_PAGE - 1);
    if (begin < end)
        madvise(reinterpret_cast<void*>(begin), size_t(end - begin), MADV_HUGEPAGE);
#else
    // Large pages on Windows need a privilege that a judge's process does not hold.
    (void)data;
    (void)bytes;
#endif
}

#ifdef _WIN32

bool zelkor_os::regularFileIdentity(int fd, FileIdentity& identity) {
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK)
        return false;
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(handle, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return false;
    identity.device = info.dwVolumeSerialNumber;
    identity.inode = (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    identity.size = static_cast<long long>((static_cast<unsigned long long>(info.nFileSizeHigh) << 32) |
                                           info.nFileSizeLow);
    // FILETIME counts steps of 100 ns; kept as seconds and the steps' remainder in ns.
    unsigned long long ticks =
        (static_cast<unsigned long long>(info.ftLastWriteTime.dwHighDateTime) << 32) |
        info.ftLastWriteTime.dwLowDateTime;
    identity.mtimeSec = static_cast<long long>(ticks / 10000000ULL);
    identity.mtimeNsec = static_cast<long long>(ticks % 10000000ULL) * 100;
    return true;
}

int zelkor_os::descriptorOf(FILE* file) { return _fileno(file); }

int zelkor_os::copyDescriptor(int fd) {
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    HANDLE copy;
    if (handle == INVALID_HANDLE_VALUE ||
        !DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS))
        return -1;
    int result = _open_osfhandle(reinterpret_cast<intptr_t>(copy), _O_RDONLY | _O_BINARY);
    if (result < 0)
        CloseHandle(copy);
    return result;
}

void zelkor_os::closeDescriptor(int fd) { _close(fd); }

// A read with an offset of its own leaves the descriptor's offset alone only on a
// handle opened for overlapped I/O. The C runtime's handles are not, so the offset is
// put back after the read: the copies of a descriptor share it.
bool zelkor_os::readAt(int fd, unsigned long long offset, unsigned char* to, size_t count) {
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER zero, saved;
    zero.QuadPart = 0;
    if (!SetFilePointerEx(handle, zero, &saved, FILE_CURRENT))
        return false;
    bool complete = true;
    while (count > 0) {
        OVERLAPPED at = {};
        at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFULL);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD wanted = count > 0x40000000 ? 0x40000000 : static_cast<DWORD>(count);
        DWORD got = 0;
        if (!ReadFile(handle, to, wanted, &got, &at) || got == 0) {
            complete = false;
            break;
        }
        to += got;
        count -= got;
        offset += got;
    }
    SetFilePointerEx(handle, saved, NULL, FILE_BEGIN);
    return complete;
}

long long zelkor_os::descriptorOffset(int fd) {
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK)
        return -1;
    return static_cast<long long>(_lseeki64(fd, 0, SEEK_CUR));
}

bool zelkor_os::isTerminal(int fd) { return _isatty(fd) != 0; }

void* zelkor_os::allocateAligned(size_t alignment, size_t size) { return _aligned_malloc(size, alignment); }

void zelkor_os::freeAligned(void* block) { _aligned_free(block); }

// Windows has no such signal: a write to a closed pipe fails with an error.
void zelkor_os::ignoreBrokenPipe() {}

void zelkor_os::setBinaryMode(FILE* file) {
    if (file != NULL)
        _setmode(_fileno(file), _O_BINARY);
}

[[noreturn]] void zelkor_os::exitNow(int code) { _exit(code); }

#else  // POSIX

bool zelkor_os::regularFileIdentity(int fd, FileIdentity& identity) {
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    identity.device = static_cast<unsigned long long>(st.st_dev);
    identity.inode = static_cast<unsigned long long>(st.st_ino);
    identity.size = static_cast<long long>(st.st_size);
#ifdef __APPLE__
    identity.mtimeSec = static_cast<long long>(st.st_mtimespec.tv_sec);
    identity.mtimeNsec = static_cast<long long>(st.st_mtimespec.tv_nsec);
#else
    identity.mtimeSec = static_cast<long long>(st.st_mtim.tv_sec);
    identity.mtimeNsec = static_cast<long long>(st.st_mtim.tv_nsec);
#endif
    return true;
}

int zelkor_os::descriptorOf(FILE* file) { return fileno(file); }

int zelkor_os::copyDescriptor(int fd) {
#ifdef F_DUPFD_CLOEXEC
    return fcntl(fd, F_DUPFD_CLOEXEC, 0);
#else
    int copy = dup(fd);
    if (copy >= 0)
        fcntl(copy, F_SETFD, FD_CLOEXEC);
    return copy;
#endif
}

void zelkor_os::closeDescriptor(int fd) { ::close(fd); }

bool zelkor_os::readAt(int fd, unsigned long long offset, unsigned char* to, size_t count) {
    while (count > 0) {
        ssize_t n = pread(fd, to, count, off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        to += n;
        count -= size_t(n);
        offset += static_cast<unsigned long long>(n);
    }
    return true;
}

long long zelkor_os::descriptorOffset(int fd) { return static_cast<long long>(lseek(fd, 0, SEEK_CUR)); }

bool zelkor_os::isTerminal(int fd) { return isatty(fd) != 0; }

void* zelkor_os::allocateAligned(size_t alignment, size_t size) {
    void* block = NULL;
    return posix_memalign(&block, alignment, size) == 0 ? block : NULL;
}

void zelkor_os::freeAligned(void* block) { std::free(block); }

void zelkor_os::ignoreBrokenPipe() { std::signal(SIGPIPE, SIG_IGN); }

// Text and binary modes are the same here.
void zelkor_os::setBinaryMode(FILE*) {}

[[noreturn]] void zelkor_os::exitNow(int code) { _exit(code); }

#endif

// The operating system's calls: POSIX (Linux, macOS, the BSDs) and Windows (MinGW-w64
// and the Microsoft runtime).
#include "zelkor/base.h"
#include "zelkor/os.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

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
#include <process.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

ZELKOR_RARE_CODE_BEGIN

ZELKOR_INLINE bool zelkor_os::sameFile(const FileIdentity& a, const FileIdentity& b) {
    return a.device == b.device && a.inode == b.inode && a.size == b.size && a.mtimeSec == b.mtimeSec &&
           a.mtimeNsec == b.mtimeNsec;
}

ZELKOR_INLINE bool zelkor_os::regularFileSize(FILE* file, unsigned long long& size) {
    FileIdentity identity;
    if (!regularFileIdentity(descriptorOf(file), identity))
        return false;
    size = static_cast<unsigned long long>(identity.size);
    return true;
}

ZELKOR_INLINE void zelkor_os::adviseHugePages(void* data, size_t bytes) {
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

ZELKOR_INLINE bool zelkor_os::regularFileIdentity(int fd, FileIdentity& identity) {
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

// The C runtime refuses to open a folder. Opened through the system instead, it reads
// as on POSIX systems: the first read fails, and a program says what it says there.
ZELKOR_INLINE FILE* zelkor_os::openForReading(const char* name) {
    FILE* file = std::fopen(name, "rb");
    if (file != NULL)
        return file;
    int refusal = errno;
    DWORD attributes = GetFileAttributesA(name);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        HANDLE handle = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, NULL);
        if (handle != INVALID_HANDLE_VALUE) {
            int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
            if (fd < 0)
                CloseHandle(handle);
            else if ((file = _fdopen(fd, "rb")) != NULL)
                return file;
            else
                _close(fd);
        }
    }
    errno = refusal;
    return NULL;
}

ZELKOR_INLINE int zelkor_os::descriptorOf(FILE* file) { return _fileno(file); }

ZELKOR_INLINE int zelkor_os::copyDescriptor(int fd) {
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

ZELKOR_INLINE void zelkor_os::closeDescriptor(int fd) { _close(fd); }

// A read with an offset of its own leaves the descriptor's offset alone only on a
// handle opened for overlapped I/O. The C runtime's handles are not, so the offset is
// put back after the read: the copies of a descriptor share it.
ZELKOR_INLINE bool zelkor_os::readAt(int fd, unsigned long long offset, unsigned char* to, size_t count) {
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

ZELKOR_INLINE bool zelkor_os::writeAt(int fd, unsigned long long offset, const unsigned char* from, size_t count) {
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    while (count > 0) {
        OVERLAPPED at = {};
        at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFULL);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD wanted = count > 0x40000000 ? 0x40000000 : static_cast<DWORD>(count);
        DWORD put = 0;
        if (!WriteFile(handle, from, wanted, &put, &at) || put == 0)
            return false;
        from += put;
        count -= put;
        offset += put;
    }
    return true;
}

ZELKOR_INLINE long long zelkor_os::descriptorOffset(int fd) {
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK)
        return -1;
    return static_cast<long long>(_lseeki64(fd, 0, SEEK_CUR));
}

ZELKOR_INLINE bool zelkor_os::isTerminal(int fd) { return _isatty(fd) != 0; }

ZELKOR_INLINE void* zelkor_os::allocateAligned(size_t alignment, size_t size) { return _aligned_malloc(size, alignment); }

ZELKOR_INLINE void zelkor_os::freeAligned(void* block) { _aligned_free(block); }

// Windows has no such signal: a write to a closed pipe fails with an error.
ZELKOR_INLINE void zelkor_os::ignoreBrokenPipe() {}

ZELKOR_INLINE void zelkor_os::setBinaryMode(FILE* file) {
    if (file != NULL)
        _setmode(_fileno(file), _O_BINARY);
}

[[noreturn]] ZELKOR_INLINE void zelkor_os::exitNow(int code) { _exit(code); }

#else  // POSIX

ZELKOR_INLINE bool zelkor_os::regularFileIdentity(int fd, FileIdentity& identity) {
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

ZELKOR_INLINE FILE* zelkor_os::openForReading(const char* name) { return std::fopen(name, "rb"); }

ZELKOR_INLINE int zelkor_os::descriptorOf(FILE* file) { return fileno(file); }

ZELKOR_INLINE int zelkor_os::copyDescriptor(int fd) {
#ifdef F_DUPFD_CLOEXEC
    return fcntl(fd, F_DUPFD_CLOEXEC, 0);
#else
    int copy = dup(fd);
    if (copy >= 0)
        fcntl(copy, F_SETFD, FD_CLOEXEC);
    return copy;
#endif
}

ZELKOR_INLINE void zelkor_os::closeDescriptor(int fd) { ::close(fd); }

ZELKOR_INLINE bool zelkor_os::readAt(int fd, unsigned long long offset, unsigned char* to, size_t count) {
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

ZELKOR_INLINE bool zelkor_os::writeAt(int fd, unsigned long long offset, const unsigned char* from, size_t count) {
    while (count > 0) {
        ssize_t n = pwrite(fd, from, count, off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        from += n;
        count -= size_t(n);
        offset += static_cast<unsigned long long>(n);
    }
    return true;
}

ZELKOR_INLINE long long zelkor_os::descriptorOffset(int fd) { return static_cast<long long>(lseek(fd, 0, SEEK_CUR)); }

ZELKOR_INLINE bool zelkor_os::isTerminal(int fd) { return isatty(fd) != 0; }

ZELKOR_INLINE void* zelkor_os::allocateAligned(size_t alignment, size_t size) {
    void* block = NULL;
    return posix_memalign(&block, alignment, size) == 0 ? block : NULL;
}

ZELKOR_INLINE void zelkor_os::freeAligned(void* block) { std::free(block); }

ZELKOR_INLINE void zelkor_os::ignoreBrokenPipe() { std::signal(SIGPIPE, SIG_IGN); }

// Text and binary modes are the same here.
ZELKOR_INLINE void zelkor_os::setBinaryMode(FILE*) {}

[[noreturn]] ZELKOR_INLINE void zelkor_os::exitNow(int code) { _exit(code); }

#endif

// The C library's own: an unnamed file on POSIX systems, one removed at close on Windows.
ZELKOR_INLINE FILE* zelkor_os::openUnnamedTemporaryFile() { return std::tmpfile(); }

// ---------------------------------------------------------------- the process's own safety

namespace zelkor_detail_os {

// The directory part of a path with its separator ("" for a bare name) and the name.
ZELKOR_INLINE void splitPath(const std::string& path, std::string& directory, std::string& name) {
#ifdef _WIN32
    std::string::size_type slash = path.find_last_of("/\\");
#else
    std::string::size_type slash = path.rfind('/');
#endif
    directory = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
}

// Names of temporary files differ by process and by call, so that two programs
// writing into one directory never share one.
ZELKOR_INLINE std::string temporaryName(const std::string& directory, const std::string& name, unsigned attempt) {
#ifdef _WIN32
    long long pid = _getpid();
#else
    long long pid = getpid();
#endif
    // Built in place: a chain of string sums costs every program that includes the
    // one-file header a page of code for a name made once per run.
    std::string result = directory;
    result += '.';
    result += name;
    char tail[64];
    std::snprintf(tail, sizeof tail, ".%lld.%u.tmp", pid, attempt);
    result += tail;
    return result;
}

ZELKOR_INLINE bool noRoomLeft(int error) {
#ifdef EDQUOT
    if (error == EDQUOT)
        return true;
#endif
    return error == ENOSPC;
}

ZELKOR_INLINE bool openInPlace(const std::string& path, const char* mode, zelkor_os::OutputFile& out) {
    out.temporary.clear();
    out.file = std::fopen(path.c_str(), mode);
    return out.file != nullptr;
}

}  // namespace

#ifdef _WIN32

ZELKOR_INLINE void zelkor_os::ignoreFileSizeSignal() {}

ZELKOR_INLINE unsigned zelkor_os::openClosedStandardDescriptors() {
    unsigned closed = 0;
    FILE* streams[3] = {stdin, stdout, stderr};
    for (int fd = 0; fd < 3; fd++) {
        intptr_t handle = _get_osfhandle(fd);
        if (handle != -1 && handle != -2)
            continue;
        closed |= 1u << fd;
        FILE* reopened = std::freopen("NUL", fd == 0 ? "rb" : "wb", streams[fd]);
        (void)reopened;
    }
    return closed;
}

ZELKOR_INLINE bool zelkor_os::openOutputFile(const std::string& path, const char* mode, OutputFile& out) {
    out.path = path;
    out.file = nullptr;
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND)
            return zelkor_detail_os::openInPlace(path, mode, out);
    } else if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) != 0) {
        return zelkor_detail_os::openInPlace(path, mode, out);
    }
    std::string directory, name;
    zelkor_detail_os::splitPath(path, directory, name);
    if (name.empty())
        return zelkor_detail_os::openInPlace(path, mode, out);
    bool binary = std::string(mode).find('b') != std::string::npos;
    int fd = -1;
    for (unsigned attempt = 0; attempt < 100 && fd < 0; attempt++) {
        out.temporary = zelkor_detail_os::temporaryName(directory, name, attempt);
        fd = _open(out.temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | (binary ? _O_BINARY : _O_TEXT),
                   _S_IREAD | _S_IWRITE);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        if (zelkor_detail_os::noRoomLeft(errno))
            return false;
        return zelkor_detail_os::openInPlace(path, mode, out);
    }
    out.file = _fdopen(fd, mode);
    if (out.file == nullptr) {
        _close(fd);
        _unlink(out.temporary.c_str());
        return false;
    }
    return true;
}

namespace zelkor_detail_os {
ZELKOR_INLINE bool replaceFile(const std::string& from, const std::string& to) {
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

ZELKOR_INLINE void removeFile(const std::string& path) { _unlink(path.c_str()); }
}  // namespace zelkor_detail_os

#else

ZELKOR_INLINE void zelkor_os::ignoreFileSizeSignal() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

ZELKOR_INLINE unsigned zelkor_os::openClosedStandardDescriptors() {
    unsigned closed = 0;
    for (int fd = 0; fd < 3; fd++) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        closed |= 1u << fd;
        // The lower descriptors are open by now, so the null device gets this one.
        int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
    return closed;
}

ZELKOR_INLINE bool zelkor_os::openOutputFile(const std::string& path, const char* mode, OutputFile& out) {
    out.path = path;
    out.file = nullptr;
    struct stat st;
    bool exists = lstat(path.c_str(), &st) == 0;
    if (!exists && errno != ENOENT)
        return zelkor_detail_os::openInPlace(path, mode, out);
    // Replacing such a file would change what it is: a device or FIFO would become a
    // plain file, a link would lose its target, a file with several names or another
    // owner would lose them.
    if (exists && (!S_ISREG(st.st_mode) || st.st_nlink != 1 || st.st_uid != geteuid()))
        return zelkor_detail_os::openInPlace(path, mode, out);
    std::string directory, name;
    zelkor_detail_os::splitPath(path, directory, name);
    if (name.empty())
        return zelkor_detail_os::openInPlace(path, mode, out);
    int fd = -1;
    for (unsigned attempt = 0; attempt < 100 && fd < 0; attempt++) {
        out.temporary = zelkor_detail_os::temporaryName(directory, name, attempt);
        // 0666 less the umask: the mode a plain create gives.
        fd = open(out.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        // A directory that is full has no room for the target either; one that may
        // not be written (while the file may) is written in place, as before.
        if (zelkor_detail_os::noRoomLeft(errno))
            return false;
        return zelkor_detail_os::openInPlace(path, mode, out);
    }
    // A file that is rewritten keeps its own mode.
    if (exists)
        fchmod(fd, st.st_mode & 07777);
    out.file = fdopen(fd, mode);
    if (out.file == nullptr) {
        close(fd);
        unlink(out.temporary.c_str());
        return false;
    }
    return true;
}

namespace zelkor_detail_os {
ZELKOR_INLINE bool replaceFile(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

ZELKOR_INLINE void removeFile(const std::string& path) { unlink(path.c_str()); }
}  // namespace zelkor_detail_os

#endif

ZELKOR_INLINE bool zelkor_os::closeOutputFile(OutputFile& out) {
    if (out.file == nullptr)
        return false;
    bool ok = std::fflush(out.file) == 0;
    ok = std::ferror(out.file) == 0 && ok;
    ok = std::fclose(out.file) == 0 && ok;
    out.file = nullptr;
    if (out.temporary.empty())
        return ok;
    if (ok && zelkor_detail_os::replaceFile(out.temporary, out.path)) {
        out.temporary.clear();
        return true;
    }
    zelkor_detail_os::removeFile(out.temporary);
    out.temporary.clear();
    return false;
}

ZELKOR_RARE_CODE_END

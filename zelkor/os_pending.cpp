// POSIX and Windows forms of the calls in os_pending.h.
#include "zelkor/os_pending.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The directory part of a path with its separator ("" for a bare name) and the name.
void splitPath(const std::string& path, std::string& directory, std::string& name) {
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
std::string temporaryName(const std::string& directory, const std::string& name, unsigned attempt) {
#ifdef _WIN32
    long long pid = _getpid();
#else
    long long pid = getpid();
#endif
    return directory + "." + name + "." + std::to_string(pid) + "." + std::to_string(attempt) + ".tmp";
}

bool noRoomLeft(int error) {
#ifdef EDQUOT
    if (error == EDQUOT)
        return true;
#endif
    return error == ENOSPC;
}

bool openInPlace(const std::string& path, const char* mode, zelkor_os::OutputFile& out) {
    out.temporary.clear();
    out.file = std::fopen(path.c_str(), mode);
    return out.file != nullptr;
}

}  // namespace

#ifdef _WIN32

void zelkor_os::ignoreFileSizeSignal() {}

unsigned zelkor_os::openClosedStandardDescriptors() {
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

bool zelkor_os::openOutputFile(const std::string& path, const char* mode, OutputFile& out) {
    out.path = path;
    out.file = nullptr;
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND)
            return openInPlace(path, mode, out);
    } else if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) != 0) {
        return openInPlace(path, mode, out);
    }
    std::string directory, name;
    splitPath(path, directory, name);
    if (name.empty())
        return openInPlace(path, mode, out);
    bool binary = std::string(mode).find('b') != std::string::npos;
    int fd = -1;
    for (unsigned attempt = 0; attempt < 100 && fd < 0; attempt++) {
        out.temporary = temporaryName(directory, name, attempt);
        fd = _open(out.temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | (binary ? _O_BINARY : _O_TEXT),
                   _S_IREAD | _S_IWRITE);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        if (noRoomLeft(errno))
            return false;
        return openInPlace(path, mode, out);
    }
    out.file = _fdopen(fd, mode);
    if (out.file == nullptr) {
        _close(fd);
        _unlink(out.temporary.c_str());
        return false;
    }
    return true;
}

static bool replaceFile(const std::string& from, const std::string& to) {
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
}

static void removeFile(const std::string& path) { _unlink(path.c_str()); }

#else

void zelkor_os::ignoreFileSizeSignal() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

unsigned zelkor_os::openClosedStandardDescriptors() {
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

bool zelkor_os::openOutputFile(const std::string& path, const char* mode, OutputFile& out) {
    out.path = path;
    out.file = nullptr;
    struct stat st;
    bool exists = lstat(path.c_str(), &st) == 0;
    if (!exists && errno != ENOENT)
        return openInPlace(path, mode, out);
    // Replacing such a file would change what it is: a device or FIFO would become a
    // plain file, a link would lose its target, a file with several names or another
    // owner would lose them.
    if (exists && (!S_ISREG(st.st_mode) || st.st_nlink != 1 || st.st_uid != geteuid()))
        return openInPlace(path, mode, out);
    std::string directory, name;
    splitPath(path, directory, name);
    if (name.empty())
        return openInPlace(path, mode, out);
    int fd = -1;
    for (unsigned attempt = 0; attempt < 100 && fd < 0; attempt++) {
        out.temporary = temporaryName(directory, name, attempt);
        // 0666 less the umask: the mode a plain create gives.
        fd = open(out.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        // A directory that is full has no room for the target either; one that may
        // not be written (while the file may) is written in place, as before.
        if (noRoomLeft(errno))
            return false;
        return openInPlace(path, mode, out);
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

static bool replaceFile(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

static void removeFile(const std::string& path) { unlink(path.c_str()); }

#endif

bool zelkor_os::closeOutputFile(OutputFile& out) {
    if (out.file == nullptr)
        return false;
    bool ok = std::fflush(out.file) == 0;
    ok = std::ferror(out.file) == 0 && ok;
    ok = std::fclose(out.file) == 0 && ok;
    out.file = nullptr;
    if (out.temporary.empty())
        return ok;
    if (ok && replaceFile(out.temporary, out.path)) {
        out.temporary.clear();
        return true;
    }
    removeFile(out.temporary);
    out.temporary.clear();
    return false;
}

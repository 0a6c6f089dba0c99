// Operating-system calls for the process's own safety (standard descriptors, the
// file-size signal, files replaced whole). To be folded into the os unit.
#ifndef ZELKOR_OS_PENDING_H
#define ZELKOR_OS_PENDING_H

#include <cstdio>
#include <string>

namespace zelkor_os {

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
// False when no file could be opened; out.file is then null.
bool openOutputFile(const std::string& path, const char* mode, OutputFile& out);
// Flushes and closes; false when any byte failed to reach its file, in which case
// the temporary file is removed and the target is as it was.
bool closeOutputFile(OutputFile& out);

}  // namespace zelkor_os

#endif

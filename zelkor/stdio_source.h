// The unbuffered source's hot members, over the C library's stdio buffer. Only the
// library's sources include this header (see zelkor/stdio_buffer.h).
#ifndef ZELKOR_STDIO_SOURCE_H
#define ZELKOR_STDIO_SOURCE_H

#include "zelkor/stdio_buffer.h"
#include "zelkor/streams.h"

// Takes input either as a run of bytes already held in the C library's buffer or one character at
// a time, updating the line count and the log both ways. A caller gets a run from bufferedRun,
// then gives takeRun at most that count and the number of LFs in it. Zero leaves run unset, for
// instance while pushed-back characters must come first.
__attribute__((always_inline)) inline size_t FileInputStreamReader::bufferedRun(const unsigned char*& run) const {
    if (!zelkor_stdio::SHOWS_BUFFER || !pushback.empty() || file == NULL || zelkor_stdio::atEnd(file))
        return 0;
    return zelkor_stdio::held(file, run);
}

__attribute__((always_inline)) inline void FileInputStreamReader::takeRun(size_t count, int lineEnds) {
    if (!zelkor_stdio::SHOWS_BUFFER || count == 0)
        return;
    touched = true;
    if (logging) {
        if (mirrorState != MIRROR_OFF && (mirrorState == MIRROR_PENDING || !mirrorUntouched()))
            resyncMirror();
        // Must precede skip, which moves the read pointer past the bytes being logged.
        readChars.pushBytes(reinterpret_cast<const unsigned char*>(zelkor_stdio::readPtr(file)), count);
    }
    line += lineEnds;
    zelkor_stdio::skip(file, count);
    if (mirrorState == MIRROR_ON)
        leaveMirror();
}

inline int FileInputStreamReader::takeChar() {
    if (!pushback.empty())
        return postprocessGetc(getc(file));
    // Once the end flag is set nothing more is read, so a terminal is not asked again.
    if (file == NULL || zelkor_stdio::atEnd(file))
        return EOF_MARK;
    touched = true;
    int c = takeFromFile();
    if (c == LF)
        line++;
    return c == -1 ? EOF_MARK : c;
}

inline int FileInputStreamReader::takeFromFile() {
    if (mirrorState != MIRROR_OFF)
        return takeFromFileMirrored();
    int c = zelkor_stdio::take(file);
    if (logging)
        readChars.push(c);
    return c;
}

inline bool FileInputStreamReader::mirrorUntouched() const {
    return zelkor_stdio::readPtr(file) == mirrorPtr && zelkor_stdio::readBase(file) == mirrorBase &&
           zelkor_stdio::readEnd(file) == mirrorEnd && zelkor_stdio::saveBase(file) == mirrorSave;
}

inline void FileInputStreamReader::leaveMirror() {
    if (mirrorBase == NULL)
        noteFill();
    // Without this, the next mirrorUntouched would take the stream's own read for another
    // reader's.
    mirrorPtr = zelkor_stdio::readPtr(file);
}

#endif

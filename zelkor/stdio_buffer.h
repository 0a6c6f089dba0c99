// The C library's stdio read buffer, for the unbuffered source. Only the library's
// sources include this header: it reads the C library's own FILE fields, which no
// public header may show.
//
// The GNU C library shows where its buffer stands (the fields that its getc macro
// reads), so the unbuffered source can take a run of bytes that getc would hand out
// one by one, without asking for more than getc would, and can tell when another
// reader of the FILE took bytes. Elsewhere, or built with ZELKOR_NO_STDIO_RUNS, the
// portable form shows no buffer: every byte is taken with getc.
#ifndef ZELKOR_STDIO_BUFFER_H
#define ZELKOR_STDIO_BUFFER_H

#include <cstddef>
#include <cstdio>

#if defined(__GLIBC__) && !defined(ZELKOR_NO_STDIO_RUNS)
#define ZELKOR_STDIO_RUNS 1
#endif

namespace zelkor_stdio {

// One byte as getc gives it, without the stream lock: the library is single-threaded.
inline int take(FILE* file) {
#if defined(__GLIBC__) || (defined(_POSIX_C_SOURCE) && !defined(_WIN32))
    return getc_unlocked(file);
#elif defined(_WIN32)
    return _getc_nolock(file);
#else
    return getc(file);
#endif
}

inline bool atEnd(FILE* file) {
#if defined(__GLIBC__)
    return feof_unlocked(file) != 0;
#else
    return feof(file) != 0;
#endif
}

#ifdef ZELKOR_STDIO_RUNS

const bool SHOWS_BUFFER = true;

// The bytes held in the buffer that the next getc calls would hand out: [readPtr, readEnd).
inline const char* readPtr(FILE* file) { return file->_IO_read_ptr; }
inline const char* readEnd(FILE* file) { return file->_IO_read_end; }
// The lowest byte that the C library's ungetc may step back to; every refill or seek
// sets it back to the start of the bytes read.
inline const char* readBase(FILE* file) { return file->_IO_read_base; }
inline void setReadBase(FILE* file, const char* base) { file->_IO_read_base = const_cast<char*>(base); }
// The C library's pushback area, which a refill frees.
inline const char* saveBase(FILE* file) { return file->_IO_save_base; }
inline const char* bufferBase(FILE* file) { return file->_IO_buf_base; }
inline const char* bufferEnd(FILE* file) { return file->_IO_buf_end; }
// Takes count bytes of [readPtr, readEnd) at once, as count getc calls would.
inline void skip(FILE* file, size_t count) { file->_IO_read_ptr += count; }
// Whether the FILE has no buffer yet (nothing was read through it).
inline bool noBufferYet(FILE* file) { return file->_IO_buf_base == NULL; }

#else

const bool SHOWS_BUFFER = false;

inline const char* readPtr(FILE*) { return NULL; }
inline const char* readEnd(FILE*) { return NULL; }
inline const char* readBase(FILE*) { return NULL; }
inline void setReadBase(FILE*, const char*) {}
inline const char* saveBase(FILE*) { return NULL; }
inline const char* bufferBase(FILE*) { return NULL; }
inline const char* bufferEnd(FILE*) { return NULL; }
inline void skip(FILE*, size_t) {}
// Unknown: the buffer is left as the C library chose it.
inline bool noBufferYet(FILE*) { return false; }

#endif

// The bytes held for the next getc calls: sets run to them and returns their count
// (0 where the buffer is not shown).
inline size_t held(FILE* file, const unsigned char*& run) {
    const char* at = readPtr(file);
    const char* end = readEnd(file);
    if (at >= end)
        return 0;
    run = reinterpret_cast<const unsigned char*>(at);
    return size_t(end - at);
}

// Gives standard input a larger block than the C library's default, where nothing was
// read through it yet.
void widenBlock(FILE* file);

}  // namespace zelkor_stdio

#endif

// The C library's stdio read buffer: the parts off the hot paths.
#include "zelkor/stdio_buffer.h"

// Standard I/O reads a file in blocks of its own choosing, 4 KiB for most files: a
// hundred megabytes then cost some twenty-five thousand system calls. A larger block
// costs fewer, and from a pipe or a terminal a read still returns only what is there,
// so getc hands out the same bytes at the same moments. The block can be chosen only
// before the first read of the handle; a handle already read keeps its own.
// The C library takes no size without a buffer, so the buffer is a plain static array:
// it must outlive every read of the handle, and costs nothing until the first one.
static char stdinBlock[1 << 16];

void zelkor_stdio::widenBlock(FILE* file) {
    if (file == stdin && noBufferYet(file))
        setvbuf(file, stdinBlock, _IOFBF, sizeof stdinBlock);
}

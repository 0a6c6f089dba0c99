// The stream's way to reach its current source with that source's own type, for the
// reads written once over the run interface (zelkor/source_runs.h). Only the library's
// sources include this header.
#ifndef ZELKOR_STREAM_RUNS_H
#define ZELKOR_STREAM_RUNS_H

#include "zelkor/source_runs.h"
#include "zelkor/streams.h"

template <class Read>
__attribute__((always_inline)) inline auto InStream::onSource(Read read) {
    if (reader == static_cast<InputStreamReader*>(bufferedSource))
        return read(*bufferedSource);
    if (reader == static_cast<InputStreamReader*>(unbufferedSource))
        return read(*unbufferedSource);
    if (reader == static_cast<InputStreamReader*>(stringSource))
        return read(*stringSource);
    VirtualSource other{reader};
    return read(other);
}

#endif

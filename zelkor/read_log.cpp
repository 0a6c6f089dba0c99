// The read-character log and its file mirror.
#include "zelkor/read_log.h"

#include <cstring>
#include <new>

#include "zelkor/os.h"
#include "zelkor/verdicts.h"

ZELKOR_INLINE const int ReadCharsLog::MIRRORED_BYTE;
ZELKOR_INLINE const size_t ReadCharsLog::MIRROR_BLOCK_SIZE;

ZELKOR_INLINE ReadCharsLog::ReadCharsLog()
    : byteCount(0), tail(NULL), tailEnd(NULL), mirrorFd(-1), mirrorOrigin(0), mirrorDev(0), mirrorIno(0),
      mirrorSize(0), mirrorMtimeSec(0), mirrorMtimeNsec(0), spillFile(NULL), spillFd(-1), spilledChunks(0),
      spillDisabled(false) {}

ZELKOR_INLINE ReadCharsLog::~ReadCharsLog() {
    if (mirrorFd >= 0)
        zelkor_os::closeDescriptor(mirrorFd);
    if (spillFile != NULL)
        std::fclose(spillFile);
}

ZELKOR_INLINE bool ReadCharsLog::startMirror(int fd, unsigned long long origin, const std::string& name) {
    if (mirrored() || byteCount != 0)
        return false;
    // A descriptor of its own: the stream may close the file before the log is walked.
    int copy = zelkor_os::copyDescriptor(fd);
    if (copy < 0)
        return false;
    zelkor_os::FileIdentity identity;
    if (!zelkor_os::regularFileIdentity(copy, identity)) {
        zelkor_os::closeDescriptor(copy);
        return false;
    }
    checkMirrorStep = [](const ReadCharsLog& log) { log.checkMirrorNow(); };
    readMirrorStep = [](const ReadCharsLog& log, unsigned long long from, unsigned char* to, size_t count) {
        log.readMirrorNow(from, to, count);
    };
    mirrorFd = copy;
    mirrorOrigin = origin;
    mirrorDev = identity.device;
    mirrorIno = identity.inode;
    mirrorSize = identity.size;
    mirrorMtimeSec = identity.mtimeSec;
    mirrorMtimeNsec = identity.mtimeNsec;
    mirrorName = name;
    tail = tailEnd = NULL;  // every byte entry now takes the counting path
    return true;
}

ZELKOR_INLINE void ReadCharsLog::stopMirror() {
    if (!mirrored())
        return;
    if (byteCount > 0)
        checkMirrorNow();
    unsigned long long count = byteCount;
    std::vector<unsigned char> block(size_t(std::min<unsigned long long>(count, MIRROR_BLOCK_SIZE)));
    int fd = mirrorFd;
    mirrorFd = -1;  // from here on pushes store the bytes
    byteCount = 0;
    for (unsigned long long from = 0; from < count;) {
        size_t n = size_t(std::min<unsigned long long>(count - from, block.size()));
        if (!zelkor_os::readAt(fd, mirrorOrigin + from, block.data(), n)) {
            zelkor_os::closeDescriptor(fd);
            mirrorLost();
        }
        pushBytesSlow(block.data(), n);
        from += n;
    }
    zelkor_os::closeDescriptor(fd);
}

[[noreturn]] ZELKOR_INLINE void ReadCharsLog::mirrorLost() const {
    __zelkor_fail("The characters read from " + mirrorName +
                  " are lost: the file was changed, or read elsewhere, while it was read");
}

ZELKOR_INLINE void ReadCharsLog::checkMirrorNow() const {
    zelkor_os::FileIdentity now, then = {mirrorDev, mirrorIno, mirrorSize, mirrorMtimeSec, mirrorMtimeNsec};
    if (!zelkor_os::regularFileIdentity(mirrorFd, now) || !zelkor_os::sameFile(now, then))
        mirrorLost();
}

ZELKOR_INLINE void ReadCharsLog::readMirrorNow(unsigned long long from, unsigned char* to, size_t count) const {
    if (!zelkor_os::readAt(mirrorFd, mirrorOrigin + from, to, count))
        mirrorLost();
}

ZELKOR_INLINE void ReadCharsLog::FreeChunk::operator()(unsigned char* chunk) const { zelkor_os::freeAligned(chunk); }

// Chunks are aligned to their size and, from the second on, offered to the kernel as
// huge pages, so a log of 100 MB takes some fifty page faults instead of some
// twenty-five thousand. The first keeps small pages, touched as the log grows: a small
// input (most tests are small) then costs only the pages it fills, not a cleared 2 MiB.
namespace zelkor_detail_read_log {
ZELKOR_INLINE unsigned char* newLogChunk(size_t size, bool huge) {
    void* chunk = zelkor_os::allocateAligned(size, size);
    if (chunk == NULL)
        throw std::bad_alloc();
    if (huge)
        zelkor_os::adviseHugePages(chunk, size);
    return static_cast<unsigned char*>(chunk);
}
}  // namespace zelkor_detail_read_log

// ---- the temporary file

ZELKOR_INLINE unsigned char* ReadCharsLog::spillOldestChunk() {
    if (spillDisabled)
        return NULL;
    if (spillFile == NULL) {
        spillFile = zelkor_os::openUnnamedTemporaryFile();
        if (spillFile == NULL) {
            spillDisabled = true;
            return NULL;
        }
        spillFd = zelkor_os::descriptorOf(spillFile);
    }
    size_t oldest = spilledChunks;
    if (!zelkor_os::writeAt(spillFd, (unsigned long long)oldest * CHUNK_SIZE, chunks[oldest].get(), CHUNK_SIZE)) {
        // A full temporary directory: what is there stays readable, the rest stays here.
        spillDisabled = true;
        return NULL;
    }
    spilledChunks++;
    return chunks[oldest].release();
}

ZELKOR_INLINE void ReadCharsLog::unspillLastChunk() {
    size_t last = spilledChunks - 1;
    unsigned char* chunk = zelkor_detail_read_log::newLogChunk(CHUNK_SIZE, true);
    chunks[last].reset(chunk);
    spilledChunks--;
    readSpill((unsigned long long)last * CHUNK_SIZE, chunk, CHUNK_SIZE);
}

ZELKOR_INLINE void ReadCharsLog::readSpill(unsigned long long from, unsigned char* to, size_t count) const {
    if (!zelkor_os::readAt(spillFd, from, to, count))
        __zelkor_fail("The read-character log could not be read back from its temporary file");
}

// Points tail at the slot of byte entry number byteCount, making its chunk if needed.
// Past CHUNKS_IN_MEMORY chunks the new one takes the memory of the oldest, which goes
// to the temporary file.
ZELKOR_INLINE void ReadCharsLog::placeTail() {
    size_t chunk = size_t(byteCount / CHUNK_SIZE);
    if (chunk == chunks.size()) {
        unsigned char* reused = chunks.size() - spilledChunks >= CHUNKS_IN_MEMORY ? spillOldestChunk() : NULL;
        chunks.emplace_back(reused != NULL ? reused : zelkor_detail_read_log::newLogChunk(CHUNK_SIZE, !chunks.empty()));
    } else if (chunk < spilledChunks) {
        unspillLastChunk();
    }
    tail = chunks[chunk].get() + size_t(byteCount % CHUNK_SIZE);
    tailEnd = chunks[chunk].get() + CHUNK_SIZE;
}

ZELKOR_INLINE void ReadCharsLog::pushSlow(int entry) {
    if (mirrorFd >= 0 && ((entry >= 0 && entry <= 255) || entry == MIRRORED_BYTE)) {
        byteCount++;  // the file holds it
        return;
    }
    if (entry >= 0 && entry <= 255) {
        placeTail();
        *tail++ = static_cast<unsigned char>(entry);
        byteCount++;
    } else {
        specials.push_back(Special{byteCount, entry});
    }
}

ZELKOR_INLINE void ReadCharsLog::pushBytesSlow(const unsigned char* data, size_t count) {
    if (mirrorFd >= 0) {
        byteCount += count;  // the file holds them
        return;
    }
    while (count > 0) {
        if (tail == tailEnd)
            placeTail();
        size_t room = size_t(tailEnd - tail);
        size_t n = count < room ? count : room;
        std::memcpy(tail, data, n);
        tail += n;
        byteCount += n;
        data += n;
        count -= n;
    }
}

ZELKOR_INLINE int ReadCharsLog::pop() {
    // A special entry logged after the last byte is the last entry.
    if (!specials.empty() && specials.back().at == byteCount) {
        int value = specials.back().value;
        specials.pop_back();
        return value;
    }
    byteCount--;
    if (mirrorFd >= 0)
        return MIRRORED_BYTE;
    // Chunks stay allocated: a pop is nearly always followed by a push.
    if (size_t(byteCount / CHUNK_SIZE) < spilledChunks)
        unspillLastChunk();
    int value = chunks[size_t(byteCount / CHUNK_SIZE)][size_t(byteCount % CHUNK_SIZE)];
    placeTail();
    return value;
}

ZELKOR_INLINE std::vector<int> ReadCharsLog::toVector() const {
    std::vector<int> result;
    result.reserve(size_t(size()));
    forEach([&result](int entry) { result.push_back(entry); });
    return result;
}

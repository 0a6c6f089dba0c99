// The read-character log: what the unbuffered source took, for the validator's
// test-case files, held in memory or mirrored from the file it was read from.
#ifndef ZELKOR_READ_LOG_H
#define ZELKOR_READ_LOG_H

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// The read-character log of the unbuffered source, from which validators cut their
// test-case files. An entry is a byte value 0..255 (a character taken from the file),
// -1 (an end of file consumed) or 256 + t (test case t starts here).
//
// Almost every entry is a byte, so bytes are stored one per entry in fixed chunks (no
// reallocation copies while the log grows); the rare other entries are kept aside,
// each with the number of bytes logged before it. 100 MB of input costs about 100 MB
// of log, and push/pop of the last entry are O(1).
//
// Walk it in order with forEach (one call per entry) or, faster, forEachRun (one call
// per run of consecutive bytes, one per other entry); toVector builds the plain list.
//
// A log may instead mirror a regular file: when its byte entries are known to be the
// file's bytes from a fixed offset on, in order, it keeps only their count and reads
// them back from the file when it is walked. A validator reading 100 MB from a file
// then neither copies nor holds them. The source that starts a mirror vouches for
// that order (see FileInputStreamReader), and a walk first checks that the file is
// still the one it was (device, inode, size and modification time); if not, the run
// fails, since the bytes that were read are no longer there to report.
//
// A log that holds its bytes (read from a pipe) keeps only the last few chunks in
// memory: older ones go to an unnamed temporary file and are read back from it when
// the log is walked, so that a validator reading 1 GB from a pipe does not hold it.
// Where no temporary file can be made or written, the bytes stay in memory.
class ReadCharsLog {
public:
    // What pop() returns for a byte entry of a mirrored log, whose value is known by
    // its place; pushed back it stands for that byte again. Never a value of a plain log.
    static const int MIRRORED_BYTE = -2147483647;

    ReadCharsLog();
    ~ReadCharsLog();
    ReadCharsLog(const ReadCharsLog&) = delete;
    ReadCharsLog& operator=(const ReadCharsLog&) = delete;

    // Starts mirroring the regular file open on fd (a copy of the descriptor is kept),
    // byte entry k being the file's byte at origin + k. Only while no byte is logged;
    // returns false, and stays a plain log, where it cannot. `name` names the file in
    // the failure of a walk.
    bool startMirror(int fd, unsigned long long origin, const std::string& name);
    // Copies the mirrored bytes into the log's own memory and stops mirroring.
    void stopMirror();
    bool mirrored() const { return mirrorFd >= 0; }
    // The file offset of the next byte entry of a mirrored log.
    unsigned long long nextMirrorOffset() const { return mirrorOrigin + byteCount; }
    // Fails the run: the mirrored bytes cannot be reported as they were read.
    [[noreturn]] void mirrorLost() const;
    // Fails the run if the mirrored file is no longer what it was. Only while mirrored.
    void checkMirror() const { checkMirrorStep(*this); }

    void push(int entry) {
        // Nearly every entry is a byte that fits the current chunk.
        if (static_cast<unsigned>(entry) <= 255u && tail != tailEnd) {
            *tail++ = static_cast<unsigned char>(entry);
            byteCount++;
            return;
        }
        pushSlow(entry);
    }
    // Appends count byte entries at once.
    __attribute__((always_inline)) void pushBytes(const unsigned char* data, size_t count) {
        // The runs of a token read are short: copied in place while the chunk has room.
        if (count <= 32 && roomFor(count)) {
            pushBytesInPlace(data, count);
            return;
        }
        if (mirrorFd >= 0) {
            byteCount += count;  // the file holds them
            return;
        }
        pushBytesSlow(data, count);
    }
    // Whether count byte entries fit the current chunk.
    bool roomFor(size_t count) const { return size_t(tailEnd - tail) >= count; }
    // pushBytes of at most 32 entries that fit the current chunk: no call.
    __attribute__((always_inline)) void pushBytesInPlace(const unsigned char* data, size_t count) {
        unsigned char* to = tail;  // a local: stores through it cannot move it
        if (count >= 8) {
            // A number's word: moves of eight bytes, the last one overlapping.
            std::memcpy(to, data, 8);
            if (count > 16)
                for (size_t i = 8; i + 8 < count; i += 8)
                    std::memcpy(to + i, data + i, 8);
            std::memcpy(to + count - 8, data + count - 8, 8);
        } else {
            for (size_t i = 0; i < count; i++)
                to[i] = data[i];
        }
        tail = to + count;
        byteCount += count;
    }
    // Appends count byte entries of a mirrored log: the file holds them.
    void pushMirroredBytes(size_t count) { byteCount += count; }
    // Removes and returns the last entry; the log must not be empty.
    int pop();
    bool empty() const { return byteCount == 0 && specials.empty(); }
    unsigned long long size() const { return byteCount + specials.size(); }
    std::vector<int> toVector() const;

    // bytes(const unsigned char* data, size_t count) for each run of byte entries,
    // other(int entry) for each -1 or marker entry, all in log order.
    template <class Bytes, class Other>
    void forEachRun(Bytes bytes, Other other) const {
        // A mirrored log hands out its bytes from a block read back from the file, and
        // so does a log for the chunks it moved to its temporary file.
        std::vector<unsigned char> block;
        if (mirrored() && byteCount > 0) {
            checkMirror();
            block.resize(size_t(std::min<unsigned long long>(byteCount, MIRROR_BLOCK_SIZE)));
        }
        std::vector<unsigned char> spilled;
        if (spilledChunks > 0)
            spilled.resize(CHUNK_SIZE);
        unsigned long long done = 0;
        for (const Special& sp : specials) {
            emitBytes(done, sp.at, bytes, block, spilled);
            done = sp.at;
            other(sp.value);
        }
        emitBytes(done, byteCount, bytes, block, spilled);
    }
    // f(int entry) for each entry, in log order.
    template <class F>
    void forEach(F f) const {
        forEachRun([&f](const unsigned char* data, size_t count) {
            for (size_t i = 0; i < count; i++)
                f(int(data[i]));
        }, [&f](int entry) { f(entry); });
    }

private:
    // The size of a huge page on the usual platform: a chunk then costs one page fault.
    static const size_t CHUNK_SIZE = size_t(1) << 21;
    static const size_t MIRROR_BLOCK_SIZE = size_t(1) << 20;
    // Chunks kept in memory before the oldest goes to the temporary file: 4 MiB, so
    // that the pushbacks of a read never reach back into the file in practice.
    static const size_t CHUNKS_IN_MEMORY = 2;
    struct Special {
        unsigned long long at;  // byte entries logged before this one
        int value;
    };
    struct FreeChunk {
        void operator()(unsigned char* chunk) const;
    };
    std::vector<std::unique_ptr<unsigned char[], FreeChunk>> chunks;
    unsigned long long byteCount;
    std::vector<Special> specials;
    // Where the next byte entry goes in its chunk, and the end of that chunk; both null
    // until the first byte and whenever the last chunk is full.
    unsigned char* tail;
    unsigned char* tailEnd;
    // The mirrored file: a descriptor of its own (-1 for a plain log), the offset of
    // byte entry 0, and what the file was when the mirror started.
    int mirrorFd;
    unsigned long long mirrorOrigin;
    unsigned long long mirrorDev, mirrorIno;
    long long mirrorSize, mirrorMtimeSec, mirrorMtimeNsec;
    std::string mirrorName;
    // The temporary file (null until the first chunk goes there) and its descriptor;
    // chunks [0, spilledChunks) are there, chunk k at offset k * CHUNK_SIZE, and their
    // memory is given to newer chunks. spillDisabled: no file could be made or
    // written, so the chunks stay in memory.
    FILE* spillFile;
    int spillFd;
    size_t spilledChunks;
    bool spillDisabled;
    // Moves the oldest chunk in memory to the temporary file and returns its memory,
    // or returns null where it cannot.
    unsigned char* spillOldestChunk();
    // Puts the last spilled chunk back into memory, for a pop that reaches it.
    void unspillLastChunk();
    void readSpill(unsigned long long from, unsigned char* to, size_t count) const;
    void pushSlow(int entry);
    void pushBytesSlow(const unsigned char* data, size_t count);
    void placeTail();
    // Reads count mirrored bytes from entry `from` on into `to`; fails the run where
    // the file no longer holds them.
    void readMirrorNow(unsigned long long from, unsigned char* to, size_t count) const;
    void readMirror(unsigned long long from, unsigned char* to, size_t count) const {
        readMirrorStep(*this, from, to, count);
    }
    void checkMirrorNow() const;
    // The mirror's steps that a walk calls, set by startMirror: only a log that mirrors
    // reaches them, so a program that never starts a mirror compiles none of them.
    static void (*checkMirrorStep)(const ReadCharsLog& log);
    static void (*readMirrorStep)(const ReadCharsLog& log, unsigned long long from, unsigned char* to, size_t count);

    template <class Bytes>
    void emitBytes(unsigned long long from, unsigned long long to, Bytes& bytes, std::vector<unsigned char>& block,
                   std::vector<unsigned char>& spilled) const {
        if (!block.empty()) {
            while (from < to) {
                size_t count = size_t(std::min<unsigned long long>(to - from, block.size()));
                readMirror(from, block.data(), count);
                bytes(static_cast<const unsigned char*>(block.data()), count);
                from += count;
            }
            return;
        }
        while (from < to) {
            size_t offset = size_t(from % CHUNK_SIZE);
            size_t count = size_t(std::min<unsigned long long>(to - from, CHUNK_SIZE - offset));
            size_t chunk = size_t(from / CHUNK_SIZE);
            if (chunk < spilledChunks) {
                readSpill(from, spilled.data(), count);
                bytes(static_cast<const unsigned char*>(spilled.data()), count);
            } else {
                bytes(chunks[chunk].get() + offset, count);
            }
            from += count;
        }
    }
};

#endif

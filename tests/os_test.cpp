// The operating-system unit (POSIX form) and the rule that keeps the platform out of
// the public headers.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <regex>
#include <string>

#include "support/support.h"
#include "zelkor/os.h"
#include "stream_helpers.h"

namespace {

using stream_helpers::TempFile;

TEST(Os, ReadAtLeavesTheDescriptorOffsetAndFailsPastTheEnd) {
    TempFile file("0123456789");
    int fd = open(file.path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(lseek(fd, 2, SEEK_SET), 2);
    unsigned char got[4] = {};
    ASSERT_TRUE(zelkor_os::readAt(fd, 6, got, 4));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(got), 4), "6789");
    EXPECT_EQ(zelkor_os::descriptorOffset(fd), 2);
    EXPECT_FALSE(zelkor_os::readAt(fd, 8, got, 3));  // only two bytes there
    EXPECT_TRUE(zelkor_os::readAt(fd, 0, got, 0));
    close(fd);

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    EXPECT_EQ(zelkor_os::descriptorOffset(fds[0]), -1);
    close(fds[0]);
    close(fds[1]);
}

// The mirrored log relies on the identity to notice a file changed under it, also one
// rewritten in place to the same size, which only its modification time tells.
TEST(Os, IdentityIsForRegularFilesAndFollowsTheModificationTime) {
    TempFile file("abc");
    int fd = open(file.path.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    struct timespec times[2] = {{1000, 100}, {1000, 100}};
    ASSERT_EQ(futimens(fd, times), 0);
    zelkor_os::FileIdentity before, after;
    ASSERT_TRUE(zelkor_os::regularFileIdentity(fd, before));
    EXPECT_EQ(before.size, 3);
    EXPECT_EQ(before.mtimeSec, 1000);
    EXPECT_EQ(before.mtimeNsec, 100);
    ASSERT_EQ(pwrite(fd, "xyz", 3, 0), 3);
    times[1].tv_nsec = 200;
    ASSERT_EQ(futimens(fd, times), 0);
    ASSERT_TRUE(zelkor_os::regularFileIdentity(fd, after));
    EXPECT_EQ(after.size, before.size);
    EXPECT_FALSE(zelkor_os::sameFile(before, after));
    EXPECT_TRUE(zelkor_os::sameFile(after, after));

    unsigned long long size = 0;
    FILE* f = fdopen(fd, "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(zelkor_os::regularFileSize(f, size));
    EXPECT_EQ(size, 3u);
    fclose(f);

    int dir = open(file.dir.c_str(), O_RDONLY);
    EXPECT_FALSE(zelkor_os::regularFileIdentity(dir, before));
    close(dir);
    EXPECT_FALSE(zelkor_os::regularFileIdentity(-1, before));
}

TEST(Os, ACopiedDescriptorOutlivesTheOriginalAndStaysInTheProcess) {
    TempFile file("kept");
    int fd = open(file.path.c_str(), O_RDONLY);
    int copy = zelkor_os::copyDescriptor(fd);
    ASSERT_GE(copy, 0);
    EXPECT_NE(copy, fd);
    close(fd);
    EXPECT_NE(fcntl(copy, F_GETFD) & FD_CLOEXEC, 0);
    unsigned char got[4];
    ASSERT_TRUE(zelkor_os::readAt(copy, 0, got, 4));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(got), 4), "kept");
    zelkor_os::closeDescriptor(copy);
    EXPECT_EQ(zelkor_os::copyDescriptor(-1), -1);
}

TEST(Os, AlignedBlocksAreAlignedAndTakeTheHugePageAdvice) {
    const size_t size = size_t(1) << 21;
    void* block = zelkor_os::allocateAligned(size, size);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % size, 0u);
    zelkor_os::adviseHugePages(block, size);
    static_cast<unsigned char*>(block)[size - 1] = 1;
    zelkor_os::freeAligned(block);
    // Advice on less than a whole huge page changes nothing and must not fail.
    char small[100];
    zelkor_os::adviseHugePages(small, sizeof small);
}

// What a program includes builds on every platform: the C library's FILE fields and
// the operating system's headers stay in the library's sources and internal headers.
TEST(Os, PublicHeadersShowNoPlatform) {
    const std::regex platform(R"(_IO_\w+|#\s*include\s*<(unistd|fcntl|io|windows|malloc)\.h>|)"
                              R"(#\s*include\s*<sys/)");
    const std::regex includesInternal(R"(#\s*include\s*"zelkor/(os|stdio_buffer|source_runs|stream_runs)\.h")");
    const std::string internal[] = {"os.h", "stdio_buffer.h", "source_runs.h", "stream_runs.h"};
    int checked = 0;
    for (const std::string& name : zt::listDirectory(zt::sourcePath("zelkor"))) {
        if (name.size() < 2 || name.substr(name.size() - 2) != ".h" ||
            std::find(std::begin(internal), std::end(internal), name) != std::end(internal))
            continue;
        std::string text = zt::readFile(zt::sourcePath("zelkor/" + name));
        std::smatch m;
        EXPECT_FALSE(std::regex_search(text, m, platform)) << name << ": " << m.str();
        EXPECT_FALSE(std::regex_search(text, m, includesInternal)) << name << ": " << m.str();
        checked++;
    }
    EXPECT_GT(checked, 10);
}

}  // namespace

/*
 * Checks that an atomic write replaces a file whole or leaves it as it was, and that reading
 * reports problems through its result and the log. Real files in a scratch folder are written,
 * read back and listed, the listing being what reveals a leftover temporary file. One test lets a
 * child process die just before the rename to see what the parent finds.
 */
#include "platform/store/atomic_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scratch_folder.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNothingElse) {
    test::ScratchFolder folder;
    const std::string path = folder.file("board.txt");
    // The length is given because the text holds a zero byte, where a plain C string would end.
    const std::string binary("1 2\0\xff\n", 6);
    // The first version is longer, so bytes left over from it would show in the second read.
    ASSERT_TRUE(writeFileAtomic(path, "a much longer first version of the file"));
    ASSERT_TRUE(writeFileAtomic(path, binary));
    std::string read;
    ASSERT_TRUE(readFile(path, read));
    EXPECT_EQ(read, binary);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"board.txt"});
}

// A death between writing the temporary file and renaming it leaves the old file, and the next
// write is not disturbed by what the dead one left behind.
class AtomicFileDeath : public ::testing::TestWithParam<bool> {};

TEST_P(AtomicFileDeath, BeforeTheRenameKeepsTheOldFile) {
    const bool byKill = GetParam();
    test::ScratchFolder folder;
    const std::string path = folder.file("queue.txt");
    ASSERT_TRUE(writeFileAtomic(path, "old"));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The hook is set only in the child's copy of memory, so the parent's later write runs to
        // its end. SIGKILL cannot be handled, and _exit skips destructors, so the child does not
        // remove the scratch folder they share.
        setAtomicWriteBeforeRenameHook([byKill](const std::string&) {
            if (byKill) ::raise(SIGKILL);
            ::_exit(3);
        });
        writeFileAtomic(path, "new bytes that never land");
        ::_exit(0);
    }
    // The child exits with 0 if the hook never ran, so demanding the signal or code 3 proves that
    // it died at the intended point.
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    if (byKill)
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    else
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);

    std::string read;
    ASSERT_TRUE(readFile(path, read));
    EXPECT_EQ(read, "old");
    ASSERT_TRUE(writeFileAtomic(path, "next"));
    ASSERT_TRUE(readFile(path, read));
    EXPECT_EQ(read, "next");
    // Whatever temporary file the dead child left must be gone after the next write.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"queue.txt"});
}

INSTANTIATE_TEST_SUITE_P(AtomicFile, AtomicFileDeath, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return std::string(p.param ? "Killed" : "Exited");
                         });

TEST(AtomicFile, AFailedWriteLeavesTheTargetAndNoTemporaryFile) {
    test::ScratchFolder folder;
    // The target is a directory with a file in it, which a rename cannot replace with a plain
    // file.
    const std::string dir = folder.file("taken");
    fs::create_directory(dir);
    test::spill(dir + "/inside", "x");
    test::LogCapture capture;
    EXPECT_FALSE(writeFileAtomic(dir, "bytes"));
    EXPECT_TRUE(Log::contains(dir));
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(test::slurp(dir + "/inside"), "x");
    EXPECT_EQ(folder.names(), std::vector<std::string>{"taken"});

    Log::clearCaptured();
    // The parent folder does not exist, and the write must fail rather than create it.
    const std::string nowhere = folder.file("missing/file.txt");
    EXPECT_FALSE(writeFileAtomic(nowhere, "bytes"));
    EXPECT_TRUE(Log::contains(nowhere));
    EXPECT_FALSE(fileExists(nowhere));
}

TEST(AtomicFile, ReadFileLogsOnlyWhatIsWorthKnowing) {
    test::ScratchFolder folder;
    test::spill(folder.file("ten"), "0123456789");
    fs::create_directory(folder.file("dir"));
    test::LogCapture capture;
    // Starts with old content to show that a failed read empties the string.
    std::string out = "stale";

    EXPECT_FALSE(readFile(folder.file("absent"), out));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(fileExists(folder.file("absent")));
    EXPECT_TRUE(Log::captured().empty()) << "a missing file is normal, not news";

    EXPECT_TRUE(readFile(folder.file("ten"), out, 10));
    EXPECT_EQ(out, "0123456789");
    EXPECT_TRUE(fileExists(folder.file("ten")));

    // The limit is inclusive: ten bytes pass with a limit of 10 and are refused with 9, with one
    // line logged.
    EXPECT_FALSE(readFile(folder.file("ten"), out, 9));
    EXPECT_EQ(out, "");
    ASSERT_EQ(Log::captured().size(), 1u);
    EXPECT_NE(Log::captured()[0].text.find(folder.file("ten")), std::string::npos);

    EXPECT_FALSE(readFile(folder.file("dir"), out));
    EXPECT_EQ(Log::captured().size(), 2u);
}

}  // namespace
}  // namespace plat

// The SQLite store on bad files and under sudden death.
#include "platform/store/sqlite_pref_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "scratch_folder.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

// make is given a path where nothing exists yet and leaves something there that the store cannot
// use.
struct BadFile {
    const char* name;
    std::function<void(const std::string& path)> make;
};
// GoogleTest finds this by the argument's namespace; without it a failure would print the raw
// bytes of the struct.
void PrintTo(const BadFile& f, std::ostream* os) {
    *os << f.name;
}

// 300 values of 200 bytes make 60000 bytes, far more than one page, so cutting the file short
// really loses rows. The store closes on return, before the caller touches the file.
void fillWithManyKeys(const std::string& path) {
    auto store = SqlitePrefStore::open(path);
    for (int i = 0; i < 300; ++i) store->setText("key" + std::to_string(i), std::string(200, 'v'));
}

// A sound SQLite file that merely lacks the store's table, so damage checks alone would not turn
// it down.
void makeForeignDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('x', 1);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Raw SQL on a file, for checks the store itself does not offer.
std::vector<std::string> column(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    std::vector<std::string> out;
    // Read-only, so that looking at a file cannot change it.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                const unsigned char* t = sqlite3_column_text(stmt, 0);
                out.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
            }
        sqlite3_finalize(stmt);
    }
    // Needed after a failed open as well, since SQLite usually hands out a handle even then.
    sqlite3_close(db);
    return out;
}

// Reverses the cell pointers of the table's one leaf page: every byte of every row is intact,
// only their order is wrong. The quick check passes such a file; lookups then miss stored keys.
void makeKeysOutOfOrder(const std::string& path) {
    {
        auto store = SqlitePrefStore::open(path);
        store->setInt("HighestScore", 123);
        store->setInt("Stars", 7);
        store->setText("Themes", "Dark");
        store->setInt("Times", 4);
    }  // the last connection folds the log back into the file
    // A log left beside the file could hold newer copies of the page and hide the edit made below.
    ASSERT_FALSE(fs::exists(path + "-wal"));
    const int pageSize = std::stoi(column(path, "PRAGMA page_size").at(0));
    const int root = std::stoi(column(path, "SELECT rootpage FROM sqlite_schema WHERE name = 'prefs'").at(0));
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    // SQLite numbers pages from 1: with root page 2 and pages of 4096 bytes, the table starts at
    // byte 4096.
    const std::streamoff page = static_cast<std::streamoff>(root - 1) * pageSize;
    unsigned char header[8];
    f.seekg(page);
    f.read(reinterpret_cast<char*>(header), sizeof header);
    // A table made WITHOUT ROWID is kept in an index tree, hence this page type. The offsets used
    // below hold for a leaf page, whose header is 8 bytes long.
    ASSERT_EQ(header[0], 0x0a) << "an index leaf page";
    // The cell count is stored high byte first: bytes 0 and 4 give 4.
    const int cells = header[3] << 8 | header[4];
    ASSERT_EQ(cells, 4);
    std::vector<char> pointers(static_cast<std::size_t>(cells) * 2);
    f.seekg(page + 8);
    f.read(pointers.data(), static_cast<std::streamsize>(pointers.size()));
    // With four cells this swaps pointer 0 with 3 and 1 with 2. The two bytes within a pointer
    // keep their order, so each still leads to its row.
    for (int i = 0; i < cells / 2; ++i)
        for (int b = 0; b < 2; ++b) std::swap(pointers[i * 2 + b], pointers[(cells - 1 - i) * 2 + b]);
    f.seekp(page + 8);
    f.write(pointers.data(), static_cast<std::streamsize>(pointers.size()));
    f.close();
    ASSERT_EQ(column(path, "PRAGMA quick_check"), std::vector<std::string>{"ok"});
    ASSERT_NE(column(path, "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    // The lookup is a binary search. HighestScore sorts first but now sits last; the search meets
    // larger keys and turns left, away from it.
    EXPECT_TRUE(column(path, "SELECT value FROM prefs WHERE key = 'HighestScore'").empty())
        << "a stored key reads as absent";
}

const BadFile kBadFiles[] = {
    {"Garbage",
     [](const std::string& path) {
         std::string bytes;
         // The fixed seed makes the same garbage on each run.
         std::mt19937 gen(7);
         for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>(gen()));
         test::spill(path, bytes);
     }},
    {"TruncatedToHalf",
     [](const std::string& path) {
         fillWithManyKeys(path);
         fs::resize_file(path, fs::file_size(path) / 2);
     }},
    {"TruncatedToOnePage",
     [](const std::string& path) {
         fillWithManyKeys(path);
         // What is left begins with a proper database header, but that header still describes the
         // longer file.
         fs::resize_file(path, 4096);
     }},
    {"SomeoneElsesDatabase", makeForeignDatabase},
    {"Directory",
     [](const std::string& path) {
         // The folder gets a file inside, so the test can tell whether its contents moved along
         // with it.
         fs::create_directory(path);
         test::spill(path + "/keep.txt", "precious");
     }},
    {"Fifo", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
    {"KeysOutOfOrder", makeKeysOutOfOrder},
};

class SqliteBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(SqliteBadFile, IsMovedAsideWithItsBytesAndReplacedByAFreshStore) {
    test::ScratchFolder folder;
    const std::string path = folder.file("prefs.sqlite");
    GetParam().make(path);
    const bool wasFolder = fs::is_directory(path);
    const bool wasFifo = fs::is_fifo(path);
    // A folder has no bytes to compare, and opening a fifo for reading would wait for a writer
    // that never comes.
    const std::string original = wasFolder || wasFifo ? std::string() : test::slurp(path);

    // Starts after make, which may open stores of its own, so only lines from the open under test
    // are captured.
    test::LogCapture capture;
    auto store = SqlitePrefStore::open(path);
    ASSERT_TRUE(store->persistent());
    EXPECT_TRUE(Log::contains(path)) << "the log line names the file";
    EXPECT_TRUE(Log::contains("moved it to " + path + ".corrupt-"));

    // The database's companions (-wal, -shm) travel with it; look for the database itself.
    std::vector<std::string> aside;
    for (const std::string& name : folder.names()) {
        const bool companion = name.size() > 4 && (name.compare(name.size() - 4, 4, "-wal") == 0 ||
                                                   name.compare(name.size() - 4, 4, "-shm") == 0);
        // rfind with position 0 is a test for the prefix. A name such as
        // prefs.sqlite.corrupt-1-wal passes it but is left out as a companion.
        if (name.rfind("prefs.sqlite.corrupt-", 0) == 0 && !companion) aside.push_back(name);
    }
    // Stops here unless exactly one was found, because aside[0] is used next.
    ASSERT_EQ(aside.size(), 1u) << ::testing::PrintToString(folder.names());
    const std::string asidePath = folder.file(aside[0]);
    if (wasFolder)
        EXPECT_EQ(test::slurp(asidePath + "/keep.txt"), "precious");
    else if (wasFifo)
        EXPECT_TRUE(fs::is_fifo(asidePath));
    else
        EXPECT_EQ(test::slurp(asidePath), original);

    EXPECT_TRUE(store->all().empty());
    store->setInt("Stars", 12);
    // Closes the database first, so that the next open starts from the file as a new run would.
    store.reset();
    // The line about the move is still captured and would fail the check for silence below.
    Log::clearCaptured();
    store = SqlitePrefStore::open(path);
    EXPECT_EQ(store->getInt("Stars"), 12);
    EXPECT_TRUE(Log::captured().empty()) << "the fresh database opens cleanly";
}

INSTANTIATE_TEST_SUITE_P(Sqlite, SqliteBadFile, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& p) {
                             return std::string(p.param.name);
                         });

// A sound database in hostile surroundings. Each case runs in a child process (own mount
// namespace, own user ids) so that the parent's view of the machine is never changed.
struct Surroundings {
    const char* name;
    bool needsPrivateMount;  // a small tmpfs of the child's own at the test folder
    // Whether the store can still load the saved values once spoiled; if false, reads are expected
    // to give their defaults.
    bool valuesReadable;
    // Makes the surroundings hostile; returns why it cannot on this machine, or "".
    std::function<std::string(const std::string& dir, const std::string& path)> spoil;
    // Undoes spoil within the same child, so the file can be compared and opened once more.
    std::function<void(const std::string& dir, const std::string& path)> mend;
};
void PrintTo(const Surroundings& s, std::ostream* os) {
    *os << s.name;
}

// Only for use on the private mount: there 256k leaves room for at most 64 of these chunks, while
// on a shared disk the loop would fill the machine.
std::string fillDisk(const std::string& dir, const std::string&) {
    const int fd = ::open((dir + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return std::string("cannot create the filler: ") + std::strerror(errno);
    const std::string chunk(4096, 'x');
    while (::write(fd, chunk.data(), chunk.size()) > 0) {
    }
    // Saved at once, because close may overwrite errno.
    const int err = errno;
    ::close(fd);
    // Any other error means that the disk is not known to be full, so the case is skipped.
    return err == ENOSPC ? "" : std::string("filling stopped with ") + std::strerror(err);
}

// Lets mend know what spoil did, as the two share no other state. It is set in the child, so the
// parent's copy stays false.
bool droppedPrivileges = false;

const Surroundings kSurroundings[] = {
    {"DiskFull", true, true, fillDisk,
     [](const std::string& dir, const std::string&) { ::unlink((dir + "/filler").c_str()); }},
    {"ReadOnlyFolder", true, true,
     [](const std::string& dir, const std::string&) -> std::string {
         // Linux ignores the read-only flag when a bind mount is made, so a second call has to
         // remount it. The mount covers this folder only, and detaching it in mend brings the
         // writable one back.
         if (::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
             ::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
             return std::string("cannot bind the folder read-only: ") + std::strerror(errno);
         return "";
     },
     [](const std::string& dir, const std::string&) { ::umount2(dir.c_str(), MNT_DETACH); }},
    {"NoPermission", false, false,
     [](const std::string& dir, const std::string& path) -> std::string {
         ::chmod(path.c_str(), 0);
         // Root reads any file whatever its mode; the player does not. Keep root as the saved id
         // so the case can give the permission back.
         if (::geteuid() == 0) {
             ::chmod(dir.c_str(), 0755);
             // mkdtemp makes folders with mode 0700. Without the 0755 set just before, the new
             // user could not reach the file at all, and the case would test the folder's
             // permission instead.
             if (::setresuid(65534, 65534, 0) != 0) return std::string("cannot drop root: ") + std::strerror(errno);
             droppedPrivileges = true;
         }
         // access goes by the real user id, so changing the effective one alone would leave this
         // check answering for root.
         return ::access(path.c_str(), R_OK) == 0 ? "the file stays readable" : "";
     },
     [](const std::string&, const std::string& path) {
         // Comes before the chmod, which only the owner or root may do. An abort ends the child by
         // a signal, which the parent reports as a failure.
         if (droppedPrivileges && ::setresuid(0, 0, 0) != 0) std::abort();
         ::chmod(path.c_str(), 0600);
     }},
};

// Tries a plain mount namespace first, which needs privileges. Failing that, it adds a user
// namespace in which the current user counts as root and may mount. Returns the reason when
// neither works, or "".
std::string enterPrivateMount(const std::string& dir) {
    if (::unshare(CLONE_NEWNS) != 0) {
        // Read before the call below: in a new user namespace without a map, both ids show up as
        // the overflow id.
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return std::string("no private mount namespace: ") + std::strerror(errno);
        // The kernel refuses gid_map from an unprivileged process until setgroups has been denied,
        // so this line goes first.
        test::spill("/proc/self/setgroups", "deny");
        // For user 1000 this writes "0 1000 1": id 0 inside stands for 1000 outside, for one id.
        test::spill("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
        test::spill("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
    }
    // Marks all mounts private first, so that the tmpfs does not spread to the parent's namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("plenquor-test", dir.c_str(), "tmpfs", 0, "size=256k,mode=0755") != 0)
        return std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    return "";
}

// The whole case, in the child. Returns "skip: why" when the machine cannot stage it, otherwise
// every failed expectation, one a line.
std::string stage(const Surroundings& c, const std::string& dir) {
    if (c.needsPrivateMount) {
        const std::string why = enterPrivateMount(dir);
        if (!why.empty()) return "skip: " + why;
    }
    std::string failures;
    // Collects text instead of using GoogleTest's macros, whose failures would stay in the child
    // process and never reach the parent's result.
    auto expect = [&failures](bool ok, const std::string& what) {
        if (!ok) failures += what + "\n";
    };
    const std::string path = dir + "/prefs.sqlite";
    {
        // The block closes the store, so the bytes read next are those of a finished file.
        auto store = SqlitePrefStore::open(path);
        store->setInt("HighestScore", 123);
        store->setInt("Stars", 7);
        store->setText("Themes", "Dark");
    }
    // Must be taken before spoil, since one of the cases makes the file unreadable.
    const std::string before = test::slurp(path);
    const std::string why = c.spoil(dir, path);
    if (!why.empty()) return "skip: " + why;
    {
        // This block ends the store and the capture before mend runs, so the later open starts
        // with neither.
        test::LogCapture capture;
        auto store = SqlitePrefStore::open(path);
        expect(!store->persistent(), "the store runs in memory");
        const bool readable = c.valuesReadable;
        expect(store->getInt("HighestScore") == (readable ? 123 : 0), "best score as read");
        expect(store->getInt("Stars") == (readable ? 7 : 0), "stars as read");
        expect(store->getText("Themes", "Blue") == (readable ? "Dark" : "Blue"), "theme as read");
        // This 8 lives in memory only. After mend the file is expected to give 7 again.
        store->setInt("Stars", 8);
        expect(store->getInt("Stars") == 8, "a set is served from memory");
        // Counted after the set as well, so a write that cannot reach the disk must not add a
        // second line.
        expect(Log::captured().size() == 1, "one log line, got " + std::to_string(Log::captured().size()));
        // An empty capture gives "", so the check below fails with a message rather than reading
        // past the end.
        const std::string line = Log::captured().empty() ? "" : Log::captured()[0].text;
        expect(line.find(path) != std::string::npos && line.find("next start tries again") != std::string::npos,
               "the line names the file and the retry: " + line);
    }
    c.mend(dir, path);
    for (const auto& e : fs::directory_iterator(dir))
        expect(e.path().filename().string().find("corrupt") == std::string::npos,
               "nothing moved aside: " + e.path().filename().string());
    // Compared before the reopening below, which may itself write to the file.
    expect(test::slurp(path) == before, "the file keeps its bytes");
    test::LogCapture capture;
    auto store = SqlitePrefStore::open(path);
    expect(store->persistent(), "the next start uses the file again");
    expect(store->getInt("HighestScore") == 123 && store->getInt("Stars") == 7, "values survive");
    expect(Log::captured().empty(), "the next start is clean");
    return failures;
}

// One test per kind of surroundings; the work happens in a forked child running stage.
class SqliteSurroundings : public ::testing::TestWithParam<Surroundings> {};

TEST_P(SqliteSurroundings, KeepTheFileServeWhatCouldBeReadAndRetryNextStart) {
    test::ScratchFolder folder;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        // The child leaves through _exit below, which skips destructors. A normal return would run
        // the rest of the test program twice and remove the parent's folder.
        const std::string result = stage(GetParam(), folder.path());
        const bool ok = ::write(fds[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
        ::_exit(ok ? 0 : 1);
    }
    ::close(fds[1]);
    // The parent has closed its own write end, so read returns 0 once the child is gone; otherwise
    // the loop would wait forever.
    std::string result;
    char buf[512];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) result.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    // Waiting comes after reading: a child with more output than the pipe holds would block, and
    // both sides would wait for each other.
    int status = 0;
    ::waitpid(child, &status, 0);
    // Catches a crash as well as a result that could not be written in full, for which the child
    // exits with 1.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child died: " << status;
    // "skip: " has 6 characters; the reason after it is shown.
    if (result.rfind("skip: ", 0) == 0) GTEST_SKIP() << result.substr(6);
    EXPECT_EQ(result, "");
}

INSTANTIATE_TEST_SUITE_P(Sqlite, SqliteSurroundings, ::testing::ValuesIn(kSurroundings),
                         [](const ::testing::TestParamInfo<Surroundings>& p) {
                             return std::string(p.param.name);
                         });

TEST(SqlitePrefStore, KeepsValuesInMemoryWhenNoDatabaseCanBeMade) {
    test::ScratchFolder folder;
    // The parent folder does not exist, and the store is expected not to create it.
    const std::string path = folder.file("missing/prefs.sqlite");
    test::LogCapture capture;
    auto store = SqlitePrefStore::open(path);
    EXPECT_FALSE(store->persistent());
    // One line for the open; the sets that follow are answered from memory.
    ASSERT_EQ(Log::captured().size(), 1u);
    EXPECT_EQ(Log::captured()[0].level, LogLevel::Error);
    EXPECT_NE(Log::captured()[0].text.find(path), std::string::npos);
    store->setInt("Stars", 3);
    store->setText("Themes", "Dark");
    EXPECT_EQ(store->getInt("Stars"), 3);
    EXPECT_EQ(store->getText("Themes"), "Dark");
    EXPECT_EQ(store->all().size(), 2u);
    // Nothing was left on disk, neither the file nor its folder.
    EXPECT_TRUE(folder.names().empty());
}

TEST(SqlitePrefStore, ALeftOverLogOfAHealthyDatabaseIsKept) {
    // A crash leaves the write-ahead log behind; its writes are the player's and must survive.
    test::ScratchFolder folder;
    const std::string path = folder.file("prefs.sqlite");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // SIGKILL cannot be caught and runs no destructor, so the store is never closed and its
        // log is not folded into the file.
        auto store = SqlitePrefStore::open(path);
        store->setInt("HighestScore", 4200);
        ::raise(SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Confirms the setup: without a left-over log the reads below would prove nothing about it.
    ASSERT_TRUE(fs::exists(path + "-wal"));
    test::LogCapture capture;
    auto store = SqlitePrefStore::open(path);
    EXPECT_EQ(store->getInt("HighestScore"), 4200);
    // Recovering from a log is normal work and must not be reported as trouble.
    EXPECT_TRUE(Log::captured().empty());
}

// A child sets keys as fast as it can and reports each one after its set returned; it is killed at
// a random moment. Every reported write must be there when the database is opened again.
TEST(SqlitePrefStore, EveryReportedSetSurvivesAKill) {
    std::random_device seeder;
    const unsigned seed = seeder();
    // Shown with a failure so the same kill points can be drawn again, though the timing of the
    // processes will still differ.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 gen(seed);
    for (int round = 0; round < 20; ++round) {
        test::ScratchFolder folder;
        const std::string path = folder.file("prefs.sqlite");
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            Log::setEcho(false);
            auto store = SqlitePrefStore::open(path);
            for (int i = 0; i < 100000; ++i) {
                // The order matters to the checks below: the key, then "last", then the report.
                // Once i has been reported, both sets have returned.
                store->setInt("k" + std::to_string(i), i);
                store->setText("last", std::to_string(i));
                // A pipe takes so small a write in one piece, so the parent never reads half a
                // number.
                if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(2);
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        // The number of the report to wait for. Even 0 waits for the first one, so the database
        // exists when the kill comes.
        const int killAfter = std::uniform_int_distribution<int>(0, 120)(gen);
        int last = -1;
        int got = 0;
        while (last < killAfter && ::read(fds[0], &got, sizeof got) == sizeof got) last = got;
        // A short random pause lets the kill fall at different points within a set. Reports still
        // in the pipe are then read out, which makes last the highest number reported.
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 400)(gen)));
        ::kill(child, SIGKILL);
        while (::read(fds[0], &got, sizeof got) == sizeof got) last = got;
        ::close(fds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Also fails if the child ended by itself, because then nothing was interrupted.
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

        test::LogCapture capture;
        auto store = SqlitePrefStore::open(path);
        ASSERT_TRUE(store->persistent());
        EXPECT_TRUE(Log::captured().empty()) << "round " << round;
        // The default -1 is never stored under these keys, so a lost key cannot pass.
        for (int i = 0; i <= last; ++i)
            ASSERT_EQ(store->getInt("k" + std::to_string(i), -1), i) << "round " << round;
        const int stored = std::stoi(store->getText("last", "-1"));
        EXPECT_GE(stored, last) << "round " << round;
        // The child may die after storing "last" but before reporting it. With 41 as the last
        // report, 41 and 42 are both right; 43 would need report 42 first.
        EXPECT_LE(stored, last + 1) << "round " << round;
    }
}

}  // namespace
}  // namespace plat

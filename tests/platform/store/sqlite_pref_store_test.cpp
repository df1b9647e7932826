// The SQLite store on bad files and under sudden death.
#include "platform/store/sqlite_pref_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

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

struct BadFile {
    const char* name;
    std::function<void(const std::string& path)> make;
};

void fillWithManyKeys(const std::string& path) {
    auto store = SqlitePrefStore::open(path);
    for (int i = 0; i < 300; ++i) store->setText("key" + std::to_string(i), std::string(200, 'v'));
}

void makeForeignDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('x', 1);",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

const BadFile kBadFiles[] = {
    {"Garbage",
     [](const std::string& path) {
         std::string bytes;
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
         fs::resize_file(path, 4096);
     }},
    {"SomeoneElsesDatabase", makeForeignDatabase},
    {"Directory",
     [](const std::string& path) {
         fs::create_directory(path);
         test::spill(path + "/keep.txt", "precious");
     }},
};

class SqliteBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(SqliteBadFile, IsMovedAsideWithItsBytesAndReplacedByAFreshStore) {
    test::ScratchFolder folder;
    const std::string path = folder.file("prefs.sqlite");
    GetParam().make(path);
    const bool wasFolder = fs::is_directory(path);
    const std::string original = wasFolder ? std::string() : test::slurp(path);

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
        if (name.rfind("prefs.sqlite.corrupt-", 0) == 0 && !companion) aside.push_back(name);
    }
    ASSERT_EQ(aside.size(), 1u) << ::testing::PrintToString(folder.names());
    const std::string asidePath = folder.file(aside[0]);
    if (wasFolder)
        EXPECT_EQ(test::slurp(asidePath + "/keep.txt"), "precious");
    else
        EXPECT_EQ(test::slurp(asidePath), original);

    EXPECT_TRUE(store->all().empty());
    store->setInt("Stars", 12);
    store.reset();
    Log::clearCaptured();
    store = SqlitePrefStore::open(path);
    EXPECT_EQ(store->getInt("Stars"), 12);
    EXPECT_TRUE(Log::captured().empty()) << "the fresh database opens cleanly";
}

INSTANTIATE_TEST_SUITE_P(Sqlite, SqliteBadFile, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& p) {
                             return std::string(p.param.name);
                         });

TEST(SqlitePrefStore, KeepsValuesInMemoryWhenNoDatabaseCanBeMade) {
    test::ScratchFolder folder;
    const std::string path = folder.file("missing/prefs.sqlite");
    test::LogCapture capture;
    auto store = SqlitePrefStore::open(path);
    EXPECT_FALSE(store->persistent());
    ASSERT_EQ(Log::captured().size(), 1u);
    EXPECT_EQ(Log::captured()[0].level, LogLevel::Error);
    EXPECT_NE(Log::captured()[0].text.find(path), std::string::npos);
    store->setInt("Stars", 3);
    store->setText("Themes", "Dark");
    EXPECT_EQ(store->getInt("Stars"), 3);
    EXPECT_EQ(store->getText("Themes"), "Dark");
    EXPECT_EQ(store->all().size(), 2u);
    EXPECT_TRUE(folder.names().empty());
}

TEST(SqlitePrefStore, ALeftOverLogOfAHealthyDatabaseIsKept) {
    // A crash leaves the write-ahead log behind; its writes are the player's and must survive.
    test::ScratchFolder folder;
    const std::string path = folder.file("prefs.sqlite");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = SqlitePrefStore::open(path);
        store->setInt("HighestScore", 4200);
        ::raise(SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(fs::exists(path + "-wal"));
    test::LogCapture capture;
    auto store = SqlitePrefStore::open(path);
    EXPECT_EQ(store->getInt("HighestScore"), 4200);
    EXPECT_TRUE(Log::captured().empty());
}

// A child sets keys as fast as it can and reports each one after its set returned; it is killed at
// a random moment. Every reported write must be there when the database is opened again.
TEST(SqlitePrefStore, EveryReportedSetSurvivesAKill) {
    std::random_device seeder;
    const unsigned seed = seeder();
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
                store->setInt("k" + std::to_string(i), i);
                store->setText("last", std::to_string(i));
                if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(2);
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        const int killAfter = std::uniform_int_distribution<int>(0, 120)(gen);
        int last = -1;
        int got = 0;
        while (last < killAfter && ::read(fds[0], &got, sizeof got) == sizeof got) last = got;
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 400)(gen)));
        ::kill(child, SIGKILL);
        while (::read(fds[0], &got, sizeof got) == sizeof got) last = got;
        ::close(fds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

        test::LogCapture capture;
        auto store = SqlitePrefStore::open(path);
        ASSERT_TRUE(store->persistent());
        EXPECT_TRUE(Log::captured().empty()) << "round " << round;
        for (int i = 0; i <= last; ++i)
            ASSERT_EQ(store->getInt("k" + std::to_string(i), -1), i) << "round " << round;
        const int stored = std::stoi(store->getText("last", "-1"));
        EXPECT_GE(stored, last) << "round " << round;
        EXPECT_LE(stored, last + 1) << "round " << round;
    }
}

}  // namespace
}  // namespace plat

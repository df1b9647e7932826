#include "platform/store/durable_writes.h"

#include <gtest/gtest.h>

#include "platform/store/atomic_file.h"
#include "platform/store/sqlite_pref_store.h"
#include "scratch_folder.h"

namespace plat {
namespace {

// The browser copies the data folder to lasting storage when told; a write it is not told of is
// lost on the next reload, and telling it of a failed one would hide nothing but cost a copy.
TEST(DurableWrites, EachFileReplaceAndPreferenceSetIsAnnouncedAndFailuresAreNot) {
    test::ScratchFolder folder;
    int announced = 0;
    setDurableWriteListener([&announced] { ++announced; });
    {
        test::LogCapture log;
        ASSERT_TRUE(writeFileAtomic(folder.file("board.txt"), "1 2 3"));
        EXPECT_EQ(announced, 1);
        EXPECT_FALSE(writeFileAtomic(folder.file("missing/board.txt"), "x"));
        EXPECT_EQ(announced, 1);

        std::unique_ptr<PrefStore> prefs = SqlitePrefStore::open(folder.file("prefs.sqlite"));
        announced = 0;
        prefs->setInt("Score", 4);
        prefs->setText("Theme", "Dark");
        EXPECT_EQ(announced, 2);
        EXPECT_EQ(prefs->getInt("Score", 0), 4);
        EXPECT_EQ(announced, 2);  // reading is not a write
    }
    setDurableWriteListener(nullptr);
    ASSERT_TRUE(writeFileAtomic(folder.file("board.txt"), "4"));  // nobody listening is fine
}

}  // namespace
}  // namespace plat

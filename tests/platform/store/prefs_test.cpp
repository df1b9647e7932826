/*
 * Checks that preference properties hold no value of their own: a read goes to the current store
 * and falls back to the property's default, and a write goes straight to that store. The tests
 * change values from either side, through a property or through Prefs::store(), and look from the
 * other. The store is shared by the whole process, so the fixture installs an empty memory store
 * before each test and resets it afterwards.
 */
#include "platform/store/prefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "platform/store/memory_pref_store.h"

namespace plat {
namespace {

// Declared the way game classes declare theirs.
struct Keeper {
    static inline const PrefInt GameStatus{"Gamestatus", 0};
    static inline const PrefInt SuperBlock{"superBlock", 2};
    static inline const PrefText Themes{"Themes", "Blue"};
    // A null default is allowed and reads as an empty text.
    static inline const PrefText DailyReward{"DailyReward", nullptr};
};
// A property can be a compile-time constant and still be set, because setting changes the store
// and not the object.
constexpr PrefInt kConstant{"Stars", 0};
static_assert(std::is_aggregate_v<PrefInt> && std::is_aggregate_v<PrefText>);

class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override { Prefs::setStore(std::make_unique<MemoryPrefStore>()); }
    void TearDown() override { Prefs::setStore(nullptr); }
};

TEST_F(PrefsTest, PropertiesReadAndWriteTheStoreEveryTime) {
    EXPECT_EQ(Keeper::SuperBlock, 2);
    EXPECT_EQ(Keeper::Themes.get(), "Blue");
    EXPECT_EQ(Keeper::DailyReward.get(), "");

    Keeper::GameStatus = 1;
    EXPECT_EQ(Prefs::store().getInt("Gamestatus", 0), 1);
    Prefs::store().setInt("superBlock", 5);
    EXPECT_EQ(Keeper::SuperBlock.get(), 5);

    const PrefInt sameKey{"superBlock", 99};
    // The key already holds 5, so the default 99 plays no part and 6 is written.
    sameKey.set(sameKey + 1);
    EXPECT_EQ(Keeper::SuperBlock, 6) << "two properties on one key share the stored value";

    Keeper::Themes = "Dark";
    EXPECT_EQ(std::string(Keeper::Themes), "Dark");
    EXPECT_EQ(Prefs::store().getText("Themes"), "Dark");
    kConstant.set(3);
    EXPECT_EQ(Prefs::store().getInt("Stars"), 3);
}

TEST_F(PrefsTest, PropertiesFollowAReplacedStore) {
    Keeper::GameStatus = 1;
    auto fresh = std::make_unique<MemoryPrefStore>();
    fresh->setText("Themes", "Light");
    Prefs::setStore(std::move(fresh));
    EXPECT_EQ(Keeper::GameStatus, 0);
    EXPECT_EQ(Keeper::Themes.get(), "Light");
    Prefs::setStore(nullptr);
    EXPECT_EQ(Keeper::Themes.get(), "Blue") << "null gives back an empty memory store";
}

}  // namespace
}  // namespace plat

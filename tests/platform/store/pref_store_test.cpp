// The rules every preference store keeps, run against each store. Writes go in, the SQLite store
// is closed and opened again, then the reads and the full listing are checked.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/store/memory_pref_store.h"
#include "platform/store/sqlite_pref_store.h"
#include "scratch_folder.h"

namespace plat {
namespace {

using Value = std::variant<int, std::string>;

// One step of a case's history. The type held in value picks the setter: an int goes through
// setInt, a string through setText, so one key can be written with both types in turn.
struct Write {
    std::string key;
    Value value;
};

// def is passed to the read; its type picks getInt or getText.
struct Read {
    std::string key;
    Value def;
    Value expected;
};

struct Case {
    const char* name;
    std::vector<Write> writes;
    std::vector<Read> reads;
};

// Used below as a key. If a store pasted it into its SQL text, the quote would end the literal and
// the rest would run as a command. The case writes "before" ahead of it and "after" behind it, and
// reads both back, so a dropped table would show.
const std::string kInjection = "a'); DROP TABLE prefs;--";

// The table is built on the first call and handed out by reference afterwards.
const std::vector<Case>& cases() {
    // Reads of a stored value pass a default that differs from it, so a lost write cannot look
    // like a good one: "min" is read with default 7 and must give INT_MIN. Where the default is
    // expected back, two different ones may be tried, as with FirstTime, which holds text and must
    // give 0 for 0 and 9 for 9. The text with a zero byte is built with its length, 3, because a
    // plain literal would stop after "a".
    static const std::vector<Case> all = {
        {"AbsentKeysGiveTheDefault",
         {},
         {{"Stars", 0, 0},
          {"superBlock", 2, 2},
          {"Themes", std::string("Blue"), std::string("Blue")},
          {"DailyReward", std::string(), std::string()}}},
        {"IntegersKeepAll32Bits",
         {{"min", INT_MIN}, {"max", INT_MAX}, {"zero", 0}, {"minusOne", -1}, {"Sound", 2}},
         {{"min", 7, INT_MIN}, {"max", 7, INT_MAX}, {"zero", 7, 0}, {"minusOne", 7, -1}, {"Sound", 0, 2}}},
        {"TextsKeepEveryByte",
         {{"empty", std::string()},
          {"date", std::string("2026-03-09")},
          {"utf8", std::string("Fr\xc3\xa4ulein \xe2\x98\x80")},
          {"nul", std::string("a\0b", 3)},
          {"long", std::string(70000, 'x')}},
         {{"empty", std::string("def"), std::string()},
          {"date", std::string(), std::string("2026-03-09")},
          {"utf8", std::string(), std::string("Fr\xc3\xa4ulein \xe2\x98\x80")},
          {"nul", std::string(), std::string("a\0b", 3)},
          {"long", std::string(), std::string(70000, 'x')}}},
        {"LastWriteOfTheSameTypeWins",
         {{"Times", 3}, {"Times", 14}, {"Themes", std::string("Dark")}, {"Themes", std::string("Light")}},
         {{"Times", 0, 14}, {"Themes", std::string(), std::string("Light")}}},
        {"TextReplacesInteger",
         {{"FirstTime", 1}, {"FirstTime", std::string("Second")}},
         {{"FirstTime", 0, 0}, {"FirstTime", 9, 9}, {"FirstTime", std::string(), std::string("Second")}}},
        {"IntegerReplacesText",
         {{"FirstTime", std::string("Second")}, {"FirstTime", 1}},
         {{"FirstTime", std::string("none"), std::string("none")}, {"FirstTime", 0, 1}}},
        {"KeysAreCaseSensitive",
         {{"CurrentTheme", std::string("Day")}, {"CurentThemes_2", std::string("Dark")}, {"currenttheme", 5}},
         {{"CurrentTheme", std::string(), std::string("Day")},
          {"CurentThemes_2", std::string(), std::string("Dark")},
          {"currenttheme", 0, 5},
          {"currentTheme", std::string("none"), std::string("none")},
          {"CurrentTheme", 4, 4}}},
        {"QuotesInKeysAndValuesAreData",
         {{"before", 1},
          {kInjection, std::string("x'); DELETE FROM prefs;--")},
          {"Robert\"); DROP TABLE prefs;--", 3},
          {"after", 2}},
         {{kInjection, std::string(), std::string("x'); DELETE FROM prefs;--")},
          {"Robert\"); DROP TABLE prefs;--", 0, 3},
          {"before", 0, 1},
          {"after", 0, 2},
          {"a", 0, 0}}},
    };
    return all;
}

// name becomes the first half of the test's name; persistent tells reopen whether there is a file
// to close and open again.
struct Kind {
    const char* name;
    bool persistent;
};

// A further store needs an entry here and a branch in reopen, which builds a MemoryPrefStore for
// each kind that is not persistent.
const Kind kKinds[] = {{"Memory", false}, {"Sqlite", true}};

// Opens the store of that kind; for SQLite closes the old one first, as a restart would.
void reopen(const Kind& kind, const test::ScratchFolder& folder, std::unique_ptr<PrefStore>& store) {
    if (kind.persistent) {
        // The reset must come first. Assigning alone would open the second connection while the
        // first is still alive, and the file would never be seen in its closed state.
        store.reset();
        store = SqlitePrefStore::open(folder.file("prefs.sqlite"));
    } else if (!store) {
        // A memory store has nothing to reload from, so a second call keeps the one it has; a new
        // one would be empty and the reads after it would fail.
        store = std::make_unique<MemoryPrefStore>();
    }
}

// One test for each pair of store and case: 2 kinds and 8 cases give 16 tests.
class PrefStoreRules : public ::testing::TestWithParam<std::tuple<Kind, Case>> {
  protected:
    void SetUp() override { open(); }
    void open() { reopen(std::get<0>(GetParam()), folder_, store_); }

    // Declared before store_ so that it is destroyed after it: the database is closed before its
    // folder is removed.
    test::ScratchFolder folder_;
    std::unique_ptr<PrefStore> store_;
};

TEST_P(PrefStoreRules, Holds) {
    const Case& c = std::get<1>(GetParam());
    std::map<std::string, Value> model;  // what a store with one value per key must list
    for (const Write& w : c.writes) {
        if (const int* i = std::get_if<int>(&w.value))
            store_->setInt(w.key, *i);
        else
            store_->setText(w.key, std::get<std::string>(w.value));
        // Assignment replaces the type along with the value, so FirstTime set to 1 and then to
        // "Second" leaves a single text entry.
        model[w.key] = w.value;
    }
    // From here on the SQLite store answers from what reached the file, not from the object that
    // took the writes.
    open();
    for (const Read& r : c.reads) {
        SCOPED_TRACE(r.key);
        if (const int* def = std::get_if<int>(&r.def))
            EXPECT_EQ(store_->getInt(r.key, *def), std::get<int>(r.expected));
        else
            EXPECT_EQ(store_->getText(r.key, std::get<std::string>(r.def)),
                      std::get<std::string>(r.expected));
    }
    const std::vector<PrefEntry> listed = store_->all();
    // This has to stop the test: the loop below advances the model's iterator once per listed
    // entry, and a surplus entry would push it past the end.
    ASSERT_EQ(listed.size(), model.size());
    // The map walks its keys in byte order, so all() must list them that way too:
    // "CurentThemes_2", "CurrentTheme", "currenttheme", with capitals before small letters.
    auto it = model.begin();
    for (const PrefEntry& e : listed) {
        EXPECT_EQ(e.key, it->first);
        if (const int* i = std::get_if<int>(&it->second)) {
            EXPECT_FALSE(e.isText) << e.key;
            EXPECT_EQ(e.intValue, *i) << e.key;
        } else {
            EXPECT_TRUE(e.isText) << e.key;
            EXPECT_EQ(e.textValue, std::get<std::string>(it->second)) << e.key;
        }
        ++it;
    }
}

// Gives names such as Sqlite_KeysAreCaseSensitive. GoogleTest accepts letters, digits and
// underscores here and needs each name to be unique, so case names must keep to that.
std::string caseName(const ::testing::TestParamInfo<std::tuple<Kind, Case>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefStoreRules,
                         ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::ValuesIn(cases())),
                         caseName);

// Takes the kind alone, since these checks need no table of writes and reads.
class PrefStoreBareReads : public ::testing::TestWithParam<Kind> {};

TEST_P(PrefStoreBareReads, DefaultToZeroAndEmptyAndAViewOfNothingIsAnEmptyText) {
    test::ScratchFolder folder;
    std::unique_ptr<PrefStore> store;
    reopen(GetParam(), folder, store);
    // A default string_view has a null data pointer. SQLite binds a null text pointer as NULL
    // rather than as an empty text, so this input needs its own check.
    store->setText("t", std::string_view());
    reopen(GetParam(), folder, store);
    EXPECT_EQ(store->getInt("nothing"), 0);
    EXPECT_EQ(store->getText("nothing"), "");
    // The default "def" tells a stored empty text from an absent key, which would give "def" back.
    EXPECT_EQ(store->getText("t", "def"), "");
    EXPECT_EQ(store->getInt("t", 5), 5);
    ASSERT_EQ(store->all().size(), 1u);
    EXPECT_TRUE(store->all()[0].isText);
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefStoreBareReads, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace plat

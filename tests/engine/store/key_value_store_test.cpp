// Behaviour every store backend shares: the durable one and the in-memory one must agree.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/memory_key_value_store.h"
#include "engine/store/sqlite_key_value_store.h"
#include "tests/engine/store/store_test_support.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// One store implementation under test: `name` becomes part of the test's name, and `make` builds
// the store, given a folder it may keep files in.
struct Backend {
    const char* name;
    std::function<std::unique_ptr<KeyValueStore>(const std::filesystem::path& dir)> make;
};

class KeyValueStoreTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override { store = GetParam().make(dir.Path()); }

    // Declared before `store`, so it is destroyed after it: the store is closed while its folder
    // still exists.
    store_test::TempDir dir;
    std::unique_ptr<KeyValueStore> store;
};

using Sets = std::vector<std::pair<std::string, std::string>>;

TEST_P(KeyValueStoreTest, IntsRoundTripAcrossTheWholeRange) {
    const std::vector<int32_t> values = {0, 1, -1, 42, INT32_MAX, INT32_MIN};
    for (int32_t value : values) {
        // The same key is written each time, so this also shows that a set replaces the old value.
        // The default of 7 is not among the values, so a failed read can't pass for a good one.
        store->SetInt("coins_collected", value);
        EXPECT_EQ(store->GetInt("coins_collected", 7), value);
        EXPECT_EQ(store->GetString("coins_collected"), std::to_string(value));
    }
}

TEST_P(KeyValueStoreTest, KeysAndTextsAreStoredExactly) {
    using namespace std::string_literals;
    // The texts include SQL quotes, parameter marks, format codes, non-ASCII letters and NUL
    // bytes. The `s` suffix matters for the NUL rows: a plain literal would end at the NUL, and
    // the key would shrink to "a".
    const Sets cases = {
        {"plain", "hello"},
        {"", "empty key"},
        {"empty value", ""},
        {"'; DROP TABLE kv; --", "x' OR '1'='1"},
        {"?1 ?2 :name", "%s %n {}"},
        {"ключ", "значение ✓"},
        {"a\0b"s, "nul\0inside"s},
        {"a", "not the same key as a\\0b"},
        {"multi\nline", "line one\nline two"},
    };
    // All pairs are written before any is read, so keys that ran together would show. If "a\0b"
    // were cut at its NUL, the next row's "a" would overwrite it and the first check would read
    // the wrong text.
    for (const auto& [key, value] : cases) store->SetString(key, value);
    for (const auto& [key, value] : cases) {
        EXPECT_TRUE(store->HasKey(key)) << key;
        // The default is a text that no row stores, so the row with the empty value proves that a
        // stored "" differs from an absent key.
        EXPECT_EQ(store->GetString(key, "default"), value) << key;
    }
    // A null view is an empty text, not an absent value.
    store->SetString("null view", std::string_view());
    EXPECT_TRUE(store->HasKey("null view"));
    EXPECT_EQ(store->GetString("null view", "default"), "");
}

TEST_P(KeyValueStoreTest, AbsentKeysGiveTheCallersDefault) {
    EXPECT_FALSE(store->HasKey("max_level_unlocked"));
    EXPECT_EQ(store->GetInt("max_level_unlocked"), 0);
    EXPECT_EQ(store->GetInt("max_level_unlocked", -5), -5);
    EXPECT_EQ(store->GetString("max_level_unlocked"), "");
    EXPECT_EQ(store->GetString("max_level_unlocked", "fallback"), "fallback");
    // Reading never creates the key.
    EXPECT_FALSE(store->HasKey("max_level_unlocked"));
}

TEST_P(KeyValueStoreTest, AKeyHoldsOneValueWhicheverWayItWasSet) {
    store->SetString("selected_level", "abc");
    // The key exists but its text is no number, so the caller's default comes back, just as for an
    // absent key.
    EXPECT_EQ(store->GetInt("selected_level", 9), 9);
    store->SetInt("selected_level", 12);
    EXPECT_EQ(store->GetString("selected_level"), "12");
    EXPECT_EQ(store->GetInt("selected_level", 9), 12);
    store->SetString("selected_level", "34");
    // A number set as text reads back as an int too; only the text counts, not the method that
    // stored it.
    EXPECT_EQ(store->GetInt("selected_level", 9), 34);
    store->SetString("selected_level", "text again");
    EXPECT_EQ(store->GetInt("selected_level", 9), 9);
}

TEST_P(KeyValueStoreTest, IntReadsOnlyWholeDecimalInt32Text) {
    // Leading zeros are allowed, while a plus sign, spaces, fractions and exponents are not. The
    // range ends exactly at int32: 2147483647 is read, and 2147483648 gives the default instead of
    // wrapping.
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"17", 17},          {"-17", -17},        {"007", 7},       {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        // Everything below is unreadable and gives the default.
        {"", -1},            {"abc", -1},         {" 12", -1},      {"12 ", -1},
        {"12abc", -1},       {"+5", -1},          {"1.5", -1},      {"1,5", -1},
        {"0x10", -1},        {"2147483648", -1},  {"-2147483649", -1}, {"1e3", -1},
    };
    for (const auto& [text, expected] : cases) {
        store->SetString("k", text);
        // No readable row expects -1, so a result of -1 means that the text was refused.
        EXPECT_EQ(store->GetInt("k", -1), expected) << '"' << text << '"';
    }
}

TEST_P(KeyValueStoreTest, TransactionCommitsEverySet) {
    store->SetInt("coins_collected", 600);
    // The batch changes an existing key and adds two new ones, so both kinds of write must be seen
    // after the commit.
    bool ok = store->Transaction([](KeyValueStore::Batch& batch) {
        batch.SetInt("coins_collected", 100);
        batch.SetInt("character_3", 1);
        batch.SetString("note", "bought");
    }).Kept();
    EXPECT_TRUE(ok);
    EXPECT_EQ(store->GetInt("coins_collected"), 100);
    EXPECT_EQ(store->GetInt("character_3"), 1);
    EXPECT_EQ(store->GetString("note"), "bought");
}

TEST_P(KeyValueStoreTest, TransactionWhoseFillFailsLeavesTheStoreUntouched) {
    store->SetInt("coins_collected", 600);
    Sets seen;
    // Set after the 600 was stored, so anything heard would come from the failed transaction.
    store->SetObserver([&](std::string_view key, std::string_view value) { seen.emplace_back(key, value); });
    store_test::LogCapture log;

    // The exception thrown while filling must not leave Transaction. It shows up as a result that
    // was not kept and as one logged error, and the two sets made before it are dropped.
    bool ok = store->Transaction([](KeyValueStore::Batch& batch) {
        batch.SetInt("coins_collected", 100);
        batch.SetInt("character_3", 1);
        throw std::runtime_error("price table missing");
    }).Kept();

    EXPECT_FALSE(ok);
    EXPECT_EQ(store->GetInt("coins_collected"), 600);
    EXPECT_FALSE(store->HasKey("character_3"));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_P(KeyValueStoreTest, ObserverHearsEachSetWithItsText) {
    Sets seen;
    store->SetObserver([&](std::string_view key, std::string_view value) { seen.emplace_back(key, value); });
    store->SetInt("coins_collected", -30);
    store->SetString("name", "Ann");
    EXPECT_THAT(seen, ElementsAre(Pair("coins_collected", "-30"), Pair("name", "Ann")));

    // An empty function takes the observer away, so the next set leaves the count at 2.
    store->SetObserver({});
    store->SetInt("coins_collected", 1);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_P(KeyValueStoreTest, ObserverHearsATransactionOncePerKeyAfterItsCommit) {
    Sets seen;
    std::vector<bool> allLandedWhenHeard;
    store->SetObserver([&](std::string_view key, std::string_view value) {
        seen.emplace_back(key, value);
        // The observer reads the store from inside its own call, so a backend must allow reads at
        // that point. When "a" is heard first, "b" must already read as 2, which proves that the
        // whole batch landed before anyone was told.
        allLandedWhenHeard.push_back(store->GetInt("a") == 3 && store->GetInt("b") == 2);
    });
    ASSERT_TRUE(store->Transaction([](KeyValueStore::Batch& batch) {
        batch.SetInt("a", 1);
        batch.SetInt("b", 2);
        batch.SetInt("a", 3);
    }));
    // "a" was set to 1 and then to 3, but is heard once, with its last value and in the place of
    // its first set.
    EXPECT_THAT(seen, ElementsAre(Pair("a", "3"), Pair("b", "2")));
    EXPECT_THAT(allLandedWhenHeard, ElementsAre(true, true));
}

TEST_P(KeyValueStoreTest, AThrowingObserverDoesNotReachTheCaller) {
    store->SetObserver([](std::string_view, std::string_view) { throw std::runtime_error("trace closed"); });
    store_test::LogCapture log;
    // The observer's failure must not undo the write or reach the caller; it ends up as one logged
    // error.
    EXPECT_NO_THROW(store->SetInt("a", 5));
    EXPECT_EQ(store->GetInt("a"), 5);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_P(KeyValueStoreTest, EmptyTransactionSucceeds) {
    // A fill that sets nothing still counts as a success, so callers need no special case for an
    // empty batch.
    EXPECT_TRUE(store->Transaction([](KeyValueStore::Batch&) {}));
}

INSTANTIATE_TEST_SUITE_P(
    Backends, KeyValueStoreTest,
    ::testing::Values(
        Backend{"Memory", [](const std::filesystem::path&) -> std::unique_ptr<KeyValueStore> {
                    // Ignores the folder, as this store keeps nothing on disk.
                    return std::make_unique<MemoryKeyValueStore>();
                }},
        Backend{"Sqlite", [](const std::filesystem::path& dir) -> std::unique_ptr<KeyValueStore> {
                    // Each test opens its own file in its own folder, so no values carry over
                    // between tests.
                    return SqliteKeyValueStore::Open(dir / "store.sqlite3");
                }}),
    [](const ::testing::TestParamInfo<Backend>& info) { return std::string(info.param.name); });

// Only the in-memory store is used here, because SetFailWrites is called on the concrete type and
// not through KeyValueStore.
TEST(MemoryKeyValueStoreTest, FailingWritesChangeNothingAndTellNoObserver) {
    MemoryKeyValueStore store;
    store.SetInt("coins_collected", 600);
    int heard = 0;
    // Set after the 600 went in, so the count starts with the failing writes.
    store.SetObserver([&](std::string_view, std::string_view) { ++heard; });
    store.SetFailWrites(true);
    store_test::LogCapture log;

    // A failed single set returns normally, and the caller learns of it only through the log and
    // the unchanged value.
    store.SetInt("coins_collected", 1);
    bool ok = store.Transaction([](KeyValueStore::Batch& batch) {
        batch.SetInt("coins_collected", 100);
        batch.SetInt("character_3", 1);
    }).Kept();

    EXPECT_FALSE(ok);
    EXPECT_EQ(store.GetInt("coins_collected"), 600);
    EXPECT_FALSE(store.HasKey("character_3"));
    EXPECT_EQ(heard, 0);
    // One error for the single set and one for the transaction as a whole, not one for each of its
    // two keys.
    EXPECT_EQ(log.Errors().size(), 2u);
}

}  // namespace
}  // namespace engine

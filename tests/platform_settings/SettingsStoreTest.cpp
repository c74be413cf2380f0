/*
 * Holds the in-memory and the file-backed settings stores to one contract by running each
 * parameterized test against both. The fixture builds the store through a factory taken from the
 * test parameter, and the tests then use only the Settings interface, so they cannot depend on a
 * back end. A separate test at the end covers the process-wide current store, which it resets
 * before and after so that no other test inherits its replacement.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/settings/FileSettings.h"
#include "platform/settings/MemorySettings.h"
#include "TempDir.h"

namespace {

// Both back ends must behave the same through the interface.
struct StoreKind {
    // Becomes part of the generated test name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    // Is given the fixture's directory; the in-memory kind ignores it.
    std::function<std::unique_ptr<Settings>(const TempDir&)> make;
};

class SettingsStoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        store = GetParam().make(dir);
    }

    // Declared before the store, so it is destroyed after it: a file store shutting down still has
    // its directory.
    TempDir dir;
    std::unique_ptr<Settings> store;
};

// A read of the wrong type gives the caller's default and converts nothing: 7 does not read as
// "7". HasKey() ignores the type, so it can be true while a getter returns the default.
TEST_P(SettingsStoreTest, MissingKeysAndTypeMismatchReadTheDefault) {
    store->SetInt("volume", 7);
    store->SetString("language", "zh");

    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetInt("missing", -3), -3);
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_EQ(store->GetString("missing", "en"), "en");
    EXPECT_FALSE(store->HasKey("missing"));

    EXPECT_EQ(store->GetString("volume", "none"), "none");
    EXPECT_EQ(store->GetString("volume"), "");
    EXPECT_EQ(store->GetInt("language", 42), 42);
    EXPECT_EQ(store->GetInt("language"), 0);
    EXPECT_TRUE(store->HasKey("volume"));
    EXPECT_TRUE(store->HasKey("language"));
}

TEST_P(SettingsStoreTest, ValuesReadBackAtOnceAndSettingChangesTheType) {
    store->SetInt("seen", 1);
    EXPECT_EQ(store->GetInt("seen"), 1);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating it would give a wider type.
    store->SetInt("seen", -2147483647 - 1);
    EXPECT_EQ(store->GetInt("seen", 5), -2147483647 - 1);

    // A key holds one value of one type, so the string replaces the number rather than standing
    // beside it.
    store->SetString("seen", "all");
    EXPECT_EQ(store->GetString("seen"), "all");
    EXPECT_EQ(store->GetInt("seen", 9), 9);

    store->SetInt("seen", 3);
    EXPECT_EQ(store->GetInt("seen"), 3);
    EXPECT_EQ(store->GetString("seen", "x"), "x");
}

TEST_P(SettingsStoreTest, DeleteKeyAndDeleteAll) {
    store->SetInt("a", 1);
    store->SetString("b", "two");
    store->SetInt("c", 3);

    store->DeleteKey("b");
    // Deleting a key that does not exist must do nothing and leave the other keys alone.
    store->DeleteKey("never-set");
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetString("b", "gone"), "gone");
    EXPECT_EQ(store->GetInt("a"), 1);

    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_EQ(store->GetInt("c", -1), -1);

    store->SetInt("a", 10);
    EXPECT_EQ(store->GetInt("a"), 10);
}

// Threads share the store but not their keys, so each key must end at its own writer's last value,
// 1999, whatever the interleaving.
TEST_P(SettingsStoreTest, ConcurrentWritersEachSeeTheirLastValue) {
    constexpr int kThreads = 4;
    constexpr int kSets = 2000;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([&, t] {
            const std::string key = "writer" + std::to_string(t);
            for (int i = 0; i < kSets; ++i) {
                store->SetInt(key, i);
                store->SetString(key + ".text", std::to_string(i));
                // Flushes at 0, 500, 1000 and 1500, so saves overlap with the other threads'
                // changes.
                if (i % 500 == 0) store->flush();
            }
        });
    for (auto& writer : writers) writer.join();
    store->flush();

    for (int t = 0; t < kThreads; ++t) {
        const std::string key = "writer" + std::to_string(t);
        EXPECT_EQ(store->GetInt(key), kSets - 1);
        EXPECT_EQ(store->GetString(key + ".text"), std::to_string(kSets - 1));
    }
    EXPECT_TRUE(Log::Texts(Log::Level::Error).empty());
}

INSTANTIATE_TEST_SUITE_P(
    BothBackEnds, SettingsStoreTest,
    ::testing::Values(StoreKind{"Memory", [](const TempDir&) { return std::make_unique<MemorySettings>(); }},
                      StoreKind{"File", [](const TempDir& dir) { return std::make_unique<FileSettings>(dir.path()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CurrentSettings, DefaultsToAnInMemoryStoreAndCanBeReplaced) {
    Settings::SetCurrent(nullptr);
    Settings::Current().SetInt("level", 2);
    EXPECT_EQ(Settings::Current().GetInt("level"), 2);

    // The test keeps its own reference, so the object is still alive when its address is compared
    // after the reset.
    auto replacement = std::make_shared<MemorySettings>();
    replacement->SetString("mode", "vr");
    Settings::SetCurrent(replacement);
    EXPECT_EQ(&Settings::Current(), replacement.get());
    EXPECT_EQ(Settings::Current().GetString("mode"), "vr");
    EXPECT_FALSE(Settings::Current().HasKey("level"));

    // Null drops the replacement and brings back an in-memory store without its keys.
    Settings::SetCurrent(nullptr);
    EXPECT_NE(&Settings::Current(), replacement.get());
    EXPECT_FALSE(Settings::Current().HasKey("mode"));
}

}  // namespace

/*
 * Checks the settings store against real files: what it persists and when, the JSON it writes, and
 * how it recovers from damaged files and failing writes. Most tests change values through one
 * store, let flush(), Save(), the write window or the destructor bring them to disk, and then read
 * the file directly or through a second store on the same directory. Inner scopes matter, since
 * the first store has to be destroyed before the next one loads. Reported errors are read from the
 * shared log, which is cleared before each fixture test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/settings/FileSettings.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class FileSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log outlives a single test, so entries left by an earlier one would upset the exact
        // error counts below.
        Log::SetEcho(false);
        Log::Clear();
    }

    fs::path settingsFile() const { return dir.path() / "settings.json"; }
    json fileContents() const { return json::parse(ReadFile(settingsFile())); }

    std::vector<fs::path> unreadableCopies() const {
        // The optional -N suffix marks a copy whose plain timestamped name was already taken.
        static const std::regex name(R"(settings\.json\.unreadable-\d{8}T\d{6}Z(-\d+)?)");
        std::vector<fs::path> copies;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            if (std::regex_match(entry.path().filename().string(), name)) copies.push_back(entry.path());
        return copies;
    }

    std::vector<std::string> errors() const { return Log::Texts(Log::Level::Error); }

    TempDir dir;
};

// Builds the same timestamp form the store puts in the names of kept copies: eight digits, T, six
// digits and Z, 16 characters that fit the buffer with room for the terminator.
std::string UtcStamp(std::chrono::system_clock::time_point when) {
    std::time_t time = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&time, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// The writer persists on its own; a generous bound only keeps a broken writer from hanging the run.
bool WaitForWrites(FileSettings& store, std::uint64_t count) {
    // The steady clock keeps the limit right even if the system time is changed during the wait.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (store.WriteCount() < count) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST_F(FileSettingsTest, ValuesSurviveARestartWithoutAnExplicitFlush) {
    {
        FileSettings store(dir.path());
        store.SetInt("volume", 5);
        store.SetString("language", "zh");
        store.SetInt("temporary", 1);
        // Puts the temporary key on disk first, so the deletion that follows has something to undo
        // there.
        store.flush();
        store.DeleteKey("temporary");  // a removal alone must also reach the disk
    }
    {
        FileSettings store(dir.path());
        EXPECT_EQ(store.GetInt("volume"), 5);
        EXPECT_EQ(store.GetString("language"), "zh");
        EXPECT_FALSE(store.HasKey("temporary"));
        // Left to the destructor to persist; the third store checks that the deletion reached the
        // file.
        store.DeleteAll();
    }
    FileSettings store(dir.path());
    EXPECT_FALSE(store.HasKey("volume"));
    EXPECT_FALSE(store.HasKey("language"));
    EXPECT_TRUE(errors().empty());
}

TEST_F(FileSettingsTest, CreatesTheDataDirectoryAndWritesTheDocumentedFormat) {
    // Neither directory level exists yet, so the store has to create the parent as well.
    const fs::path nested = dir.path() / "data" / "cabin";
    FileSettings store(nested);
    store.SetInt("volume", -4);
    store.SetString("language", "en");
    store.flush();

    EXPECT_EQ(store.FilePath(), nested / "settings.json");
    // Each value is an object whose single key names its type, so -4 is stored as {"int": -4}.
    // Comparing parsed JSON ignores whitespace and key order.
    json expected = {{"version", 1}, {"values", {{"volume", {{"int", -4}}}, {"language", {{"string", "en"}}}}}};
    EXPECT_EQ(json::parse(ReadFile(nested / "settings.json")), expected);
}

TEST_F(FileSettingsTest, BurstsCoalesceAndFlushWritesTheLatestState) {
    // A window longer than any test run: only flush() may end it, so the count is exact.
    FileSettings store(dir.path(), std::chrono::hours(1));
    // All 10000 changes fall into one window, so the flush writes once, with the last value 9999.
    for (int i = 0; i < 10000; ++i) store.SetInt("counter", i);
    store.flush();

    EXPECT_EQ(store.WriteCount(), 1u);
    // The parsed copy is not const, so a missing key yields null and fails the comparison instead
    // of being undefined behaviour.
    EXPECT_EQ(fileContents()["values"]["counter"]["int"], 9999);

    // A key may change its type: the string takes the place of the integer.
    store.SetString("counter", "done");
    store.flush();
    EXPECT_EQ(store.WriteCount(), 2u);
    EXPECT_EQ(fileContents()["values"]["counter"]["string"], "done");

    store.flush();  // nothing new: no write
    EXPECT_EQ(store.WriteCount(), 2u);
}

TEST_F(FileSettingsTest, EverySetIsPersistedWithoutSaveAndSaveEndsTheWaitEarly) {
    struct Case {
        std::chrono::milliseconds window;
        bool callSave;
    };
    // In the first case the 1 ms window runs out by itself. In the second it lasts an hour while
    // the wait gives up after 30 seconds, so a write seen in time must come from Save().
    for (auto [window, callSave] : {Case{std::chrono::milliseconds(1), false}, Case{std::chrono::hours(1), true}}) {
        SCOPED_TRACE(callSave ? "with Save" : "without Save");
        // A separate directory for each case keeps the second from finding the first one's file.
        TempDir own;
        FileSettings store(own.path(), window);
        store.SetInt("seen", 3);
        if (callSave) store.Save();
        ASSERT_TRUE(WaitForWrites(store, 1));
        // The store is still alive here, so the value cannot have been written by its destructor.
        EXPECT_EQ(json::parse(ReadFile(own.path() / "settings.json"))["values"]["seen"]["int"], 3);
    }
}

TEST_F(FileSettingsTest, Utf8KeysAndValuesRoundTripExactly) {
    // The control entry passes its length, 3 + 1 + 6 + 1 = 11, because a plain literal would end
    // at the embedded NUL. The empty key and the text that resembles a stored value must come back
    // as ordinary strings.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"quote\"key", "say \"hi\""},
        {"back\\slash", "C:\\cabin\\"},
        {"line\nbreak", "first\nsecond\r\n\tindented"},
        {"商务舱", "欢迎登机"},
        {"emoji 🛫", "✈️ 🍱"},
        {"", "empty key"},
        {"control", std::string("nul\0inside\x01", 11)},
        {"looks like json", R"({"int": 5})"},
    };
    {
        FileSettings store(dir.path());
        for (const auto& [key, value] : entries) store.SetString(key, value);
        store.SetInt("整数", 88);
    }
    EXPECT_NE(ReadFile(settingsFile()).find("欢迎登机"), std::string::npos) << "text is stored unescaped";

    FileSettings store(dir.path());
    for (const auto& [key, value] : entries) EXPECT_EQ(store.GetString(key), value) << key;
    EXPECT_EQ(store.GetInt("整数"), 88);
    EXPECT_TRUE(errors().empty());
}

TEST_F(FileSettingsTest, UnreadableFileIsKeptAsideReportedAndTheStoreStartsEmpty) {
    struct Case {
        const char* contents;
        const char* reported;
    };
    // Each case pairs the file's contents with a fragment the error message must contain.
    // 4294967296 is 2^32, one past the largest unsigned 32-bit value, and would become 0 if it
    // were cut to 32 bits instead of rejected.
    const Case cases[] = {
        {R"({"version": 1, "values": {"volume": {"int": 5})", "parse error at byte"},
        {"", "parse error at byte"},
        {R"([1, 2])", "not a JSON object"},
        {R"({"version": 2, "values": {}})", "/version"},
        {R"({"version": 1, "values": []})", "/values"},
        {R"({"version": 1, "values": {"ok": {"int": 1}, "volume": {"int": "loud"}}})", "key \"volume\""},
        {R"({"version": 1, "values": {"big": {"int": 4294967296}}})", "key \"big\""},
        {R"({"version": 1, "values": {"both": {"int": 1, "string": "x"}}})", "key \"both\""},
        {R"({"version": 1, "values": {"name": "plain"}})", "key \"name\""},
    };
    for (const auto& [contents, reported] : cases) {
        SCOPED_TRACE(contents);
        TempDir own;
        const fs::path file = own.path() / "settings.json";
        WriteFile(file, contents);
        // Cleared for each case, as the fixture does so only once per test and exactly one error
        // is expected below.
        Log::Clear();

        FileSettings store(own.path());

        // In one case this entry is valid and sits beside a bad one; a single bad entry rejects
        // the whole file, so nothing is loaded in part.
        EXPECT_FALSE(store.HasKey("ok"));
        EXPECT_FALSE(store.HasKey("volume"));
        // The file is moved aside, not duplicated, which is why the directory holds exactly one
        // entry below.
        EXPECT_FALSE(fs::exists(file));
        ASSERT_EQ(errors().size(), 1u);
        EXPECT_NE(errors()[0].find(file.string()), std::string::npos) << errors()[0];
        EXPECT_NE(errors()[0].find(reported), std::string::npos) << errors()[0];

        std::vector<fs::path> copies;
        for (const auto& entry : fs::directory_iterator(own.path())) copies.push_back(entry.path());
        ASSERT_EQ(copies.size(), 1u);
        // No suffix is allowed here: the directory was otherwise empty, so the plain name was
        // free.
        EXPECT_TRUE(std::regex_match(copies[0].filename().string(),
                                     std::regex(R"(settings\.json\.unreadable-\d{8}T\d{6}Z)")))
            << copies[0];
        EXPECT_EQ(ReadFile(copies[0]), contents);
        EXPECT_NE(errors()[0].find(copies[0].string()), std::string::npos) << errors()[0];
    }
}

TEST_F(FileSettingsTest, AnEarlierCopyIsNeverOverwrittenAndTheStoreKeepsWorking) {
    // Copies from earlier loads under every name the next minute can produce.
    std::vector<fs::path> earlier;
    // The end is fixed before the loop starts, giving 60 names from now up to 59 seconds ahead.
    // Whichever second the store loads in, its first choice of name is taken.
    for (auto second = std::chrono::system_clock::now(), end = second + std::chrono::minutes(1); second < end;
         second += std::chrono::seconds(1)) {
        earlier.push_back(dir.path() / ("settings.json.unreadable-" + UtcStamp(second)));
        WriteFile(earlier.back(), "earlier");
    }
    WriteFile(settingsFile(), "{broken");
    {
        // Loading moves the broken file aside, and the destructor then writes a new settings.json
        // with the value set below.
        FileSettings store(dir.path());
        store.SetInt("after", 1);
    }

    for (const auto& copy : earlier) EXPECT_EQ(ReadFile(copy), "earlier") << copy;
    auto copies = unreadableCopies();
    // 60 earlier copies plus the new one make 61; the search below finds the one that was not
    // planted.
    ASSERT_EQ(copies.size(), earlier.size() + 1);
    auto added = std::find_if(copies.begin(), copies.end(), [&](const fs::path& copy) {
        return std::find(earlier.begin(), earlier.end(), copy) == earlier.end();
    });
    ASSERT_NE(added, copies.end());
    // Here the suffix is required, as the plain name for that second already exists.
    EXPECT_TRUE(std::regex_match(added->filename().string(), std::regex(R"(settings\.json\.unreadable-\d{8}T\d{6}Z-\d+)")))
        << *added;
    EXPECT_EQ(ReadFile(*added), "{broken");

    FileSettings store(dir.path());
    EXPECT_EQ(store.GetInt("after"), 1);
    // The one error is from the broken file; loading the rewritten file adds none.
    EXPECT_EQ(errors().size(), 1u);
}

TEST_F(FileSettingsTest, LeftoverTempFileIsRemovedAndTheLastGoodStateLoads) {
    WriteFile(settingsFile(), R"({"version": 1, "values": {"volume": {"int": 6}}})");
    // Cut off in the middle of a key, like a write that was interrupted. It must be discarded
    // without an error or a kept copy, because settings.json beside it is complete.
    WriteFile(dir.path() / "settings.json.tmp", R"({"version": 1, "values": {"vol)");

    FileSettings store(dir.path());

    EXPECT_FALSE(fs::exists(dir.path() / "settings.json.tmp"));
    EXPECT_EQ(store.GetInt("volume"), 6);
    EXPECT_TRUE(errors().empty());
    EXPECT_TRUE(unreadableCopies().empty());
}

TEST_F(FileSettingsTest, WriteFailuresAreReportedOnceAndTheMemoryStateStaysRight) {
    // A regular file where a directory should be: fails even for a privileged user.
    const fs::path blocker = dir.path() / "blocker";
    WriteFile(blocker, "");
    const fs::path dataDir = blocker / "data";
    {
        FileSettings store(dataDir);
        // Three failing flushes in a row must leave one error in the log, so a repeated failure is
        // not reported again.
        for (int round = 0; round < 3; ++round) {
            store.SetInt("round", round);
            store.SetString("name", "round " + std::to_string(round));
            store.flush();
        }
        // Only writes that succeed are counted, so failed attempts leave this at 0.
        EXPECT_EQ(store.WriteCount(), 0u);
        EXPECT_EQ(store.GetInt("round"), 2);
        EXPECT_EQ(store.GetString("name"), "round 2");
        ASSERT_EQ(errors().size(), 1u);
        EXPECT_NE(errors()[0].find(dataDir.string()), std::string::npos) << errors()[0];

        // Once the disk is usable again, the next change persists everything held in memory.
        fs::remove(blocker);
        store.SetInt("recovered", 1);
        store.flush();
        EXPECT_EQ(store.WriteCount(), 1u);
    }
    // Reads back from disk what the first store held only in memory while its writes were failing.
    FileSettings store(dataDir);
    EXPECT_EQ(store.GetInt("round"), 2);
    EXPECT_EQ(store.GetString("name"), "round 2");
    EXPECT_EQ(store.GetInt("recovered"), 1);
    // Still the one error from the failed writes: neither the recovery nor this load reported
    // another.
    EXPECT_EQ(errors().size(), 1u);
}

}  // namespace

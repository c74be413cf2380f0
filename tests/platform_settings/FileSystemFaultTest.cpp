/*
 * Runs a FileSettings store on a disk that fails on demand and checks what is kept, reported and
 * written later. A test hands the store a FaultyFileSystem, injects a fault, changes values and
 * calls flush(), then compares the store's getters, the bytes of the file and the error log.
 * WriteCount() rises only for a save that went through to the end, so it tells attempts from
 * successes. The fault has to be cleared before the retry that should succeed, and the log before
 * the errors that are to be counted.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <system_error>
#include <thread>

#include "FaultyFileSystem.h"
#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/settings/FileSettings.h"
#include "platform/settings/SettingsJson.h"

namespace fs = std::filesystem;
using Operation = FaultyFileSystem::Operation;

namespace {

// Only flush() and Save() end the coalescing wait, so every write below is one the test asked for.
constexpr std::chrono::hours kNoTimedWrites{1};

struct StoredState {
    int volume;
    std::string name;
};

/// What a fresh load of the file would find.
StoredState Decode(const fs::path& file) {
    auto decoded = SettingsJson::Decode(ReadFile(file));
    // This is an EXPECT because a fatal assertion cannot stand in a function that returns a value;
    // after a failed decode the defaults below are returned.
    EXPECT_TRUE(decoded.ok()) << decoded.error;
    // No test stores -1 or "?", so a missing key cannot pass for a saved value.
    return {decoded.values.GetInt("volume", -1), decoded.values.GetString("name", "?")};
}

// The writer persists on its own after Save(); the bound only keeps a broken writer from hanging the run.
bool WaitForWrites(FileSettings& store, std::uint64_t count) {
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (store.WriteCount() < count) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The text the standard library gives an errno value; the store's report must contain the same
// words.
std::string SystemMessage(int error) { return std::generic_category().message(error); }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class FileSystemFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // The log outlives a single test, so errors left by an earlier one would upset the counts
        // below.
        Log::Clear();
    }
    std::vector<std::string> errors() const { return Log::Texts(Log::Level::Error); }

    // Fixture members outlive the locals of a test body, so a store that writes while it is
    // destroyed still finds its directory and disk.
    TempDir dir;
    std::shared_ptr<FaultyFileSystem> disk = std::make_shared<FaultyFileSystem>();
};

struct FaultCase {
    const char* what;
    // In order: the operation that fails, its errno, how many calls fail (-1 for every call until
    // Clear()), and how many bytes a write lets through first.
    FaultyFileSystem::Fault fault;
    const char* operation;  // how the report names the failed operation
    bool namesDirectory;    // the report names the data directory rather than the temp file
    bool replaced;          // the fault comes after the rename: the file already holds the new state
};

// The rows cover the steps of a save from creating the directory to syncing it after the rename.
// The fault is injected after one good save, so the row for CreateDirectories also needs each
// attempt to make that call again, although the directory exists by then.
const FaultCase kFaults[] = {
    {"disk full part way through the write", {Operation::Write, ENOSPC, -1, 20}, "cannot write", false, false},
    {"device error on the first byte", {Operation::Write, EIO, -1, 0}, "cannot write", false, false},
    {"fsync fails", {Operation::Sync, EIO, -1, 0}, "cannot sync", false, false},
    {"fsync finds the disk full", {Operation::Sync, ENOSPC, -1, 0}, "cannot sync", false, false},
    {"close reports a late write error", {Operation::Close, EIO, -1, 0}, "cannot close", false, false},
    {"read-only file system", {Operation::OpenForWriting, EROFS, -1, 0}, "cannot create", false, false},
    {"no space for the temp file", {Operation::OpenForWriting, ENOSPC, -1, 0}, "cannot create", false, false},
    {"rename fails", {Operation::Rename, EIO, -1, 0}, "cannot rename", false, false},
    {"rename finds no space", {Operation::Rename, ENOSPC, -1, 0}, "cannot rename", false, false},
    {"data directory refused", {Operation::CreateDirectories, EACCES, -1, 0}, "cannot create directory", true, false},
    {"directory sync fails", {Operation::SyncDirectory, EIO, -1, 0}, "cannot sync directory", true, true},
};

// For each row: one good save, two failed attempts, then a retry that succeeds. WriteCount()
// therefore goes 1, 1, 2, while the log gains a single error.
TEST_F(FileSystemFaultTest, AFailedWriteKeepsTheOldFileIsReportedAndALaterSaveWritesEverything) {
    for (const FaultCase& test : kFaults) {
        SCOPED_TRACE(test.what);
        // Each row gets its own directory and disk, so failure counts and files left by one row
        // cannot reach the next.
        TempDir own;
        auto faulty = std::make_shared<FaultyFileSystem>();
        const fs::path file = own.path() / "settings.json";
        const fs::path temp = own.path() / "settings.json.tmp";
        {
            // The inner block destroys this store before the file is loaded again below, so the
            // reload sees only what reached the disk.
            FileSettings store(own.path(), kNoTimedWrites, faulty);
            store.SetInt("volume", 1);
            store.SetString("name", "old");
            store.flush();
            // Two changes but one write: flush() saves the whole state at once.
            ASSERT_EQ(store.WriteCount(), 1u);
            const std::string oldFile = ReadFile(file);
            Log::Clear();

            faulty->Inject(test.fault);
            store.SetInt("volume", 2);
            store.SetString("name", "new");
            store.flush();
            store.flush();  // nothing changed, but the state is unsaved: another attempt

            // One failure for each flush() shows that the second one tried again, and that nothing
            // retried in between.
            EXPECT_EQ(faulty->Failures(test.fault.operation), 2);
            // A failed directory sync is not counted either, even though the rename has already
            // put the new state in place.
            EXPECT_EQ(store.WriteCount(), 1u);
            const std::string status = store.LastSaveError();
            EXPECT_TRUE(Contains(status, test.operation)) << status;
            EXPECT_TRUE(Contains(status, (test.namesDirectory ? own.path() : temp).string())) << status;
            EXPECT_TRUE(Contains(status, SystemMessage(test.fault.error))) << status;
            // Both attempts fail with the same text and are logged once. This one is fatal because
            // the next line indexes the first entry.
            ASSERT_EQ(errors().size(), 1u) << "one report per distinct error";
            EXPECT_TRUE(Contains(errors()[0], status)) << errors()[0];

            EXPECT_EQ(store.GetInt("volume"), 2);
            EXPECT_EQ(store.GetString("name"), "new");
            // The temp file must be gone after a failure at any step, including those where it was
            // never created.
            EXPECT_FALSE(fs::exists(temp));
            if (test.replaced) {
                EXPECT_EQ(Decode(file).name, "new");
            } else {
                // Comparing bytes also catches a rewrite that would still decode to the old
                // values.
                EXPECT_EQ(ReadFile(file), oldFile);
                EXPECT_EQ(Decode(file).volume, 1);
                EXPECT_EQ(Decode(file).name, "old");
            }

            faulty->Clear();
            store.Save();  // Save alone, without a new change, retries
            // Save() does not wait for the disk, so the test polls for the second write before it
            // reads the file.
            ASSERT_TRUE(WaitForWrites(store, 2));
            EXPECT_EQ(store.LastSaveError(), "");
            EXPECT_EQ(Decode(file).volume, 2);
            EXPECT_EQ(Decode(file).name, "new");
        }
        FileSettings reloaded(own.path());
        EXPECT_EQ(reloaded.GetInt("volume"), 2);
        EXPECT_EQ(reloaded.GetString("name"), "new");
        // Still the one error from the fault: neither the retry nor the reload added another.
        EXPECT_EQ(errors().size(), 1u);
    }
}

// The only flush() fails after 8 bytes, so the value 7 can reach the file only through the attempt
// the store makes when the block ends and destroys it.
TEST_F(FileSystemFaultTest, WhatAFailedWriteLeftInMemoryIsWrittenAtShutdown) {
    {
        FileSettings store(dir.path(), kNoTimedWrites, disk);
        disk->Inject({Operation::Write, ENOSPC, -1, 8});
        store.SetInt("volume", 7);
        store.flush();
        ASSERT_NE(store.LastSaveError(), "");
        disk->Clear();  // space freed; no change and no Save() follow
    }
    FileSettings reloaded(dir.path());
    EXPECT_EQ(reloaded.GetInt("volume"), 7);
}

// Each round has one failed and one good flush, so three rounds give three writes and three
// reports. The error text is the same every time; the success in between is what makes it count as
// new.
TEST_F(FileSystemFaultTest, AFaultThatClearsItselfLosesNothingAndComesBackReportedAgain) {
    FileSettings store(dir.path(), kNoTimedWrites, disk);
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        disk->Inject({Operation::Sync, EIO, 1, 0});  // one failing call
        store.SetInt("round", round);
        store.flush();
        EXPECT_NE(store.LastSaveError(), "");
        // A different key is changed here, so finding "round" in the file at the end shows that a
        // later save carries the value whose own save failed.
        store.SetString("after", "round " + std::to_string(round));
        store.flush();
        EXPECT_EQ(store.LastSaveError(), "");
    }
    EXPECT_EQ(store.WriteCount(), 3u);
    EXPECT_EQ(errors().size(), 3u) << "each new outage is reported";
    auto decoded = SettingsJson::Decode(ReadFile(store.FilePath()));
    EXPECT_EQ(decoded.values.GetInt("round", 0), 3);
    EXPECT_EQ(decoded.values.GetString("after", ""), "round 3");
}

}  // namespace

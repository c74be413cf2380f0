/*
 * Stresses one settings store from several threads while another thread keeps arming disk faults,
 * then checks that no value was lost. The callers compare each value with what they just set,
 * which tests the state in memory. After the faults are cleared and the store is flushed and
 * destroyed, a second store loads the file, which tests the state on disk.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FaultyFileSystem.h"
#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/settings/FileSettings.h"

using Operation = FaultyFileSystem::Operation;

namespace {

// Callers on several threads change, read, save and flush while the disk fails now and
// then: every thread reads its own values back at once, and once the disk is sound the
// file holds each thread's last value.
TEST(FileSettingsConcurrency, CallersOnManyThreadsLoseNothingWhileTheDiskComesAndGoes) {
    Log::SetEcho(false);
    constexpr int kThreads = 4;
    constexpr int kRounds = 400;
    TempDir dir;
    auto disk = std::make_shared<FaultyFileSystem>();
    {
        // The 1 ms window makes the store write often, so that writes overlap with both the
        // callers and the faults.
        FileSettings store(dir.path(), std::chrono::milliseconds(1), disk);
        std::atomic<int> misreads{0};
        std::atomic<bool> done{false};
        std::thread faults([&] {
            const Operation operations[] = {Operation::Write, Operation::Sync, Operation::Rename};
            for (int i = 0; !done; ++i) {
                // The periods 3 and 2 share no factor, so all six pairs come round: 0 is Write
                // with EIO, 1 is Sync with ENOSPC, 2 is Rename with EIO, 3 is Write with ENOSPC.
                // Each fault hits one call, and a failing write lets 4 bytes through.
                disk->Inject({operations[i % 3], i % 2 ? ENOSPC : EIO, 1, 4});
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                (void)store.LastSaveError();
            }
        });
        std::vector<std::thread> callers;
        for (int t = 0; t < kThreads; ++t)
            callers.emplace_back([&, t] {
                // Each thread has its own keys, so a mismatch cannot be another caller's
                // legitimate change.
                const std::string key = "thread " + std::to_string(t);
                for (int round = 0; round < kRounds; ++round) {
                    store.SetInt(key, round);
                    store.SetString(key + " text", std::to_string(round));
                    if (store.GetInt(key, -1) != round || store.GetString(key + " text") != std::to_string(round))
                        ++misreads;
                    if (round % 7 == 0) store.Save();
                    if (round % 50 == 0) store.flush();
                    if (round % 3 == 0) store.DeleteKey(key + " scratch");
                    else store.SetInt(key + " scratch", round);
                }
            });
        for (auto& caller : callers) caller.join();
        // The fault thread must be joined before the faults are cleared, or it could arm a new one
        // that fails the final flush.
        done = true;
        faults.join();
        disk->Clear();
        store.flush();
        EXPECT_EQ(misreads.load(), 0);
        EXPECT_EQ(store.LastSaveError(), "");
    }
    FileSettings reloaded(dir.path());
    for (int t = 0; t < kThreads; ++t) {
        const std::string key = "thread " + std::to_string(t);
        // Rounds run from 0 to 399, so 399 is expected and the default -1 can only mean a missing
        // key.
        EXPECT_EQ(reloaded.GetInt(key, -1), kRounds - 1) << key;
        EXPECT_EQ(reloaded.GetString(key + " text"), std::to_string(kRounds - 1)) << key;
    }
}

}  // namespace

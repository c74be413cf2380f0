#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <random>
#include <string>

#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/settings/FileSettings.h"

namespace {

constexpr int kKills = 1000;
constexpr const char* kKey = "progress";

std::uint32_t Checksum(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char byte : text) hash = (hash ^ byte) * 16777619u;
    return hash;
}

/// A progress record that proves itself whole: its number, a body whose length changes
/// with the number (so a record cut short or mixed with another cannot pass) and the
/// checksum of both.
std::string MakeRecord(std::uint64_t number) {
    const std::string body = "n=" + std::to_string(number) + " " + std::string(number % 97, char('a' + number % 26));
    return body + " sum=" + std::to_string(Checksum(body));
}

/// The number of a whole record; nothing for anything else.
std::optional<std::uint64_t> RecordNumber(const std::string& record) {
    const auto sum = record.rfind(" sum=");
    if (sum == std::string::npos || record.compare(0, 2, "n=") != 0) return std::nullopt;
    const std::string body = record.substr(0, sum);
    if (record.substr(sum + 5) != std::to_string(Checksum(body))) return std::nullopt;
    const std::uint64_t number = std::stoull(body.substr(2));
    if (MakeRecord(number) != record) return std::nullopt;
    return number;
}

void Tell(int pipe, std::uint64_t number) {
    if (::write(pipe, &number, sizeof number) != sizeof number) _exit(3);
}

/// The child: once its store is open (it says so with the number it starts after), saves
/// ever newer records, telling the parent the number of each one that flush() has put
/// on disk, until it is killed.
[[noreturn]] void SaveForever(const std::filesystem::path& dir, std::uint64_t next, int acknowledgements) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    Log::SetEcho(false);
    FileSettings store(dir);
    Tell(acknowledgements, next - 1);
    for (;; ++next) {
        store.SetString(kKey, MakeRecord(next));
        store.flush();
        Tell(acknowledgements, next);
        Log::Clear();
    }
}

/// The last number the child acknowledged, or `previous` when it acknowledged none.
std::uint64_t LastAcknowledged(int pipe, std::uint64_t previous) {
    std::uint64_t number = 0;
    while (::read(pipe, &number, sizeof number) == sizeof number) previous = number;
    return previous;
}

struct Stored {
    bool present = false;
    std::optional<std::uint64_t> number;  // empty: the record is not whole
    bool logged = false;                  // the store reported a problem loading it
    bool interrupted = false;             // the kill came in the middle of a write
};

Stored Load(const std::filesystem::path& dir) {
    Log::Clear();
    FileSettings store(dir);
    Stored stored;
    stored.present = store.HasKey(kKey);
    if (stored.present) stored.number = RecordNumber(store.GetString(kKey));
    stored.logged = !Log::Texts(Log::Level::Error).empty();
    stored.interrupted = Log::Contains("left by an interrupted write");
    return stored;
}

TEST(KillDuringSaveTest, AfterEveryKillTheFileHoldsTheLastAcknowledgedRecordOrANewerOne) {
    Log::SetEcho(false);
    TempDir dir;
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pauseMicroseconds(0, 2000);

    std::uint64_t acknowledged = 0;  // 0: nothing on disk yet
    int survived = 0, lost = 0, midWrite = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int pipe[2];
        ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            SaveForever(dir.path(), acknowledged + 1, pipe[1]);
        }
        ::close(pipe[1]);
        std::uint64_t started = 0;
        ASSERT_EQ(::read(pipe[0], &started, sizeof started), static_cast<ssize_t>(sizeof started));
        ::usleep(pauseMicroseconds(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own: " << status;
        ::fcntl(pipe[0], F_SETFL, O_NONBLOCK);
        const std::uint64_t mustHave = LastAcknowledged(pipe[0], acknowledged);
        ::close(pipe[0]);

        const Stored stored = Load(dir.path());
        midWrite += stored.interrupted;
        const bool whole = mustHave == 0 ? !stored.present || stored.number : stored.number.has_value();
        if (whole && !stored.logged && (!stored.number || *stored.number >= mustHave)) {
            ++survived;
        } else {
            ++lost;
            ADD_FAILURE() << "after kill " << kill << " (seed " << seed << "): acknowledged " << mustHave
                          << ", loaded " << (stored.number ? std::to_string(*stored.number) : "no whole record");
        }
        acknowledged = stored.number.value_or(mustHave);
    }
    std::cout << "kills survived: " << survived << ", data lost: " << lost << ", kills in the middle of a write: " << midWrite
              << ", records saved: " << acknowledged << " (seed " << seed << ")\n";
    EXPECT_EQ(survived, kKills);
    EXPECT_EQ(lost, 0);
    EXPECT_GT(acknowledged, 0u) << "no record was ever saved, so no kill hit a save";
}

}  // namespace

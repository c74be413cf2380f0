/*
 * Keeps the list of enabled players and the back end they share, and calls each player's Advance()
 * at the update step. Players enter and leave the list through their own OnEnable() and
 * OnDisable().
 */
#include "platform/video/VideoService.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/video/HeadlessVideoBackend.h"
#include "platform/video/VideoPlayer.h"

VideoService::VideoService(Runtime& runtime)
    : runtime_(runtime), backend_(std::make_unique<HeadlessVideoBackend>()) {}

VideoService* VideoService::Current() {
    Runtime* runtime = Runtime::Current();
    return runtime ? &runtime->Service<VideoService>() : nullptr;
}

VideoService* VideoService::Find() {
    Runtime* runtime = Runtime::Current();
    return runtime ? runtime->FindService<VideoService>() : nullptr;
}

// The players close their media through backend(), so they must stop while it still returns the
// old back end.
void VideoService::SetBackend(std::unique_ptr<VideoBackend> backend) {
    StopAll();
    backend_ = std::move(backend);
}

void VideoService::Add(VideoPlayer& player) {
    if (std::none_of(players_.begin(), players_.end(), [&](const auto& known) { return known.get() == &player; }))
        players_.emplace_back(&player);
}

// Entries whose player is gone are dropped along the way.
void VideoService::Remove(VideoPlayer& player) {
    std::erase_if(players_, [&](const auto& known) { return !known || known.get() == &player; });
}

void VideoService::StopAll() {
    const std::vector<Ref<VideoPlayer>> players = players_;
    for (const Ref<VideoPlayer>& player : players)
        if (player) player->Stop();
}

void VideoService::OnFrameStep(FrameStep step) {
    if (step != FrameStep::Update) return;
    std::erase_if(players_, [](const auto& player) { return !player; });
    // A handler may add or remove players; this frame moves the ones present now.
    const std::vector<Ref<VideoPlayer>> players = players_;
    // A player destroyed by an earlier handler in this loop yields null here. One merely disabled
    // is still visited, but its Stop() has left Advance() nothing to do.
    for (const Ref<VideoPlayer>& player : players)
        if (VideoPlayer* live = player.get()) live->Advance(runtime_.deltaTime());
}

void VideoService::OnShutdown() { StopAll(); }

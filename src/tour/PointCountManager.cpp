/*
 * Polls the seen count from the PlayerReadPoint on the same object once per frame, shows it
 * against the total and fires OnFinished when the total is reached. The texts are refreshed before
 * the completion check, so listeners run with the final count already displayed.
 */
#include "tour/PointCountManager.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Text.h"
#include "tour/PlayerReadPoint.h"
#include "tour/PointManager.h"

void PointCountManager::DoneForPoints() { OnFinished.Invoke(); }

void PointCountManager::Update() {
    auto* readPoint = GetComponent<PlayerReadPoint>();
    if (!readPoint) return;
    alreadyCount = readPoint->GetAllCount();
    ShowProgress();
    if (Completed()) ReportCompletion();
}

void PointCountManager::ShowProgress() {
    const std::string progress = std::to_string(alreadyCount) + " / " + std::to_string(allCount);
    if (ProgressText) ProgressText->text = progress;
    if (ProgressTextVR) ProgressTextVR->text = progress;
}

// With allCount 12, a count of 11 gives false and 12 gives true until done is set. Without the
// test for 0, an unset total would count as complete at once.
bool PointCountManager::Completed() const { return alreadyCount >= allCount && !done && allCount != 0; }

void PointCountManager::ReportCompletion() {
    // Set before the listeners run, so Completed() is already false during OnFinished.
    done = true;
    Log::Info("allcount: " + std::to_string(allCount) + "  alreadyCount: " + std::to_string(alreadyCount));
    DoneForPoints();
}

void PointCountManager::Reflect(TypeBuilder<PointCountManager>& type) {
    type.field("pointManagers", &PointCountManager::pointManagers)
        .field("ProgressText", &PointCountManager::ProgressText)
        .field("ProgressTextVR", &PointCountManager::ProgressTextVR)
        .field("allCount", &PointCountManager::allCount)
        .field("alreadyCount", &PointCountManager::alreadyCount)
        .field("done", &PointCountManager::done)
        .field("OnFinished", &PointCountManager::OnFinished)
        .method("DoneForPoints", &PointCountManager::DoneForPoints);
}

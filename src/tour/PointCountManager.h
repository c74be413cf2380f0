#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"

class PointManager;
class Text;
template <class T>
class TypeBuilder;

/// Shows the progress ("3 / 12": the seen keys of the record, " / ", the total) on the
/// overlay and the head-mounted text every frame, and reports the completion once per
/// instance: the first frame that finds the seen count at least allCount (allCount not 0)
/// sets done, logs "allcount: <n>  alreadyCount: <m>" and invokes OnFinished.
///
/// The seen count comes from the PlayerReadPoint on the same scene object; without one
/// the counter does nothing. pointManagers is kept as scene data; the count does not
/// depend on it.
class PointCountManager : public Component {
public:
    // Scene data.
    std::vector<Ref<PointManager>> pointManagers;
    Ref<Text> ProgressText;
    Ref<Text> ProgressTextVR;
    /// The number of keys to see, counted as PlayerReadPoint::GetAllCount counts.
    int allCount = 0;
    /// Overwritten every frame.
    int alreadyCount = 0;
    /// Set when the completion has been reported; nothing clears it.
    bool done = false;
    EventList OnFinished;

    /// Invokes OnFinished.
    void DoneForPoints();

    static void Reflect(TypeBuilder<PointCountManager>& type);

protected:
    void Update() override;

private:
    void ShowProgress();
    bool Completed() const;
    void ReportCompletion();
};

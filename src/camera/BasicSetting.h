#pragma once
#include "platform/core/Component.h"

/// Fixes the frame rate at 60 before the first frame and holds the process-wide flag
/// `isFirst`. Scene data binds getIsFirst and SetIsFirst.
///
/// `isFirst` is an ordinary static: true when the process starts, never stored, changed
/// only by SetIsFirst. It belongs to the process, not to a runtime or a scene, so scene
/// loads (and further runtimes in one process) keep its value; only a new process
/// starts over with true.
class BasicSetting : public Component {
public:
    static constexpr int kTargetFrameRate = 60;

    static bool isFirst;

    bool getIsFirst();
    void SetIsFirst(bool b);

    static void Reflect(TypeBuilder<BasicSetting>& type);

protected:
    void Start() override;
};

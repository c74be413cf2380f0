#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/RuntimeService.h"

class BaseRaycaster;
class Canvas;
class EventSystem;
class Runtime;

/// The user interface of one runtime: the enabled canvases, raycasters and event systems.
/// At the events step of each frame it fits the screen-space canvases to the screen and
/// lets the current event system process its input (while the application plays).
class UiService : public RuntimeService {
public:
    explicit UiService(Runtime& runtime);

    void OnFrameStep(FrameStep step) override;

    /// The service of the current runtime, created on demand; nullptr without a runtime.
    static UiService* Current();
    /// The service of the current runtime if it exists already (for leaving components).
    static UiService* Existing();

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);
    void Add(BaseRaycaster& raycaster);
    void Remove(BaseRaycaster& raycaster);
    void Add(EventSystem& system);
    void Remove(EventSystem& system);

    /// The enabled raycasters in the order they were enabled.
    std::vector<BaseRaycaster*> raycasters() const;
    std::vector<Canvas*> canvases() const;
    /// The first enabled event system (in the order they were enabled).
    EventSystem* currentEventSystem() const;

private:
    template <class T>
    static std::vector<T*> Live(const std::vector<Ref<T>>& list);

    Runtime& runtime_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<BaseRaycaster>> raycasters_;
    std::vector<Ref<EventSystem>> eventSystems_;
};

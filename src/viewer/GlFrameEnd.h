#pragma once
#include "platform/core/RuntimeService.h"

class Runtime;

/// Has the GL back end finish the window's picture at the end of every frame (the lens
/// pass and the brightness come after every camera). Does nothing while another back end
/// renders.
class GlFrameEnd : public RuntimeService {
public:
    explicit GlFrameEnd(Runtime& runtime) : runtime_(runtime) {}

    void OnFrameStep(FrameStep step) override;

private:
    Runtime& runtime_;
};
